#pragma once
#include "BandActivity.h"

// The display filter boxes of the band activity window and what a click on
// one of them does to the others.
namespace filterticks {

enum class Box { All, ExceptCalls, CQs, NewGrids, NewCalls, ToMycall, ToAlertCall, NewPx, NewDxcc, TodB };

struct Boxes
{
    ActivityFilter filter; // All, CQs, ... as the engine reads them
    bool exceptCalls = false;
};

struct Outcome
{
    Boxes boxes;
    // "All" was unticked with nothing else ticked: the error is shown and
    // "All" stays ticked.
    bool mustTickOne = false;
};

inline constexpr const char *kErrorCaption = "TAV Log error";
inline constexpr const char *kMustTickOne = "Must tick at least one";

bool isTicked(const Boxes &b, Box box);
// The boxes after the operator set `box` to `ticked`.
Outcome click(Boxes boxes, Box box, bool ticked);

} // namespace filterticks
