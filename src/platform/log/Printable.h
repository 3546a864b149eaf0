#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// About two lines of a terminal: enough to recognise a value, short enough to read the error.
inline constexpr std::size_t kPrintableLimit = 200;

// Error lines quote values from files and flags that may be huge or hold any bytes. Printable
// keeps at most `limit` bytes of `text` (then "...") and writes control bytes and bytes that
// are not UTF-8 as \xNN, so one error stays one short, readable line. Text that is already
// printable comes back unchanged, so the escaping may safely run twice.
std::string Printable(std::string_view text, std::size_t limit = kPrintableLimit);
// Printable(text) in double quotes, for a value inside a message.
std::string Quoted(std::string_view text);
