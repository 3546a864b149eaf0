#pragma once

#include "outfit/OutfitItem.h"

// A one-piece item for the head.
class HelmetItem : public OutfitItem {};
