#pragma once

#include <map>
#include <string>
#include <vector>

// The difficulty curve as a picture: the win fraction of each level against its number, one
// line per mode.
class CurvePlot {
public:
    void Add(const std::string& mode, int level, double fraction);
    // Writes a PNG; false, with the reason in `error`, when it cannot.
    bool Save(const std::string& file, std::string* error) const;

private:
    std::map<std::string, std::map<int, double>> modes_;
};
