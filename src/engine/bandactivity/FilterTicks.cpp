/*
 * Works out which filter boxes are ticked after one click. The caller passes the present boxes by
 * value, click changes that copy through slot and the caller takes the result from the Outcome, so
 * no state lives here.
 */
#include "FilterTicks.h"

namespace filterticks {
namespace {
// Maps a box to the flag behind it, so that reading and setting share one list; exceptCalls is the
// one flag kept outside the engine's filter.
bool *slot(Boxes &b, Box box)
{
    ActivityFilter &f = b.filter;
    switch (box) {
    case Box::All: return &f.all;
    case Box::ExceptCalls: return &b.exceptCalls;
    case Box::CQs: return &f.cqs;
    case Box::NewGrids: return &f.newGrids;
    case Box::NewCalls: return &f.newCalls;
    case Box::ToMycall: return &f.toMycall;
    case Box::ToAlertCall: return &f.toAlertCall;
    case Box::NewPx: return &f.newPx;
    case Box::NewDxcc: return &f.newDxcc;
    case Box::TodB: return &f.todB;
    }
    return nullptr;
}

bool anyButAll(const Boxes &b)
{
    const ActivityFilter &f = b.filter;
    return b.exceptCalls || f.cqs || f.newGrids || f.newCalls || f.toMycall || f.toAlertCall || f.newPx || f.newDxcc || f.todB;
}
} // namespace

bool isTicked(const Boxes &b, Box box)
{
    return *slot(const_cast<Boxes &>(b), box);
}

Outcome click(Boxes b, Box box, bool ticked)
{
    Outcome out;
    ActivityFilter &f = b.filter;
    if (box == Box::All) {
        if (ticked) {
            // The dB limit is a number beside the boxes, so it outlives the reset to defaults.
            const int minDb = f.minDb;
            b = Boxes{};
            b.filter.minDb = minDb;
        } else if (!anyButAll(b)) {
            out.mustTickOne = true;
            f.all = true;
        } else {
            f.all = false;
        }
        out.boxes = b;
        return out;
    }
    if (box == Box::ExceptCalls && ticked) {
        // Everything but plain new calls.
        f.cqs = f.toMycall = f.toAlertCall = f.newGrids = f.newPx = f.newDxcc = true;
        f.newCalls = false;
        f.all = false;
        b.exceptCalls = true;
        out.boxes = b;
        return out;
    }
    *slot(b, box) = ticked;
    // Touching another box ends the ExceptCalls choice; unticking ExceptCalls itself leaves the
    // boxes it had ticked.
    if (box != Box::ExceptCalls)
        b.exceptCalls = false;
    // With only CQs ticked, unticking it leaves nothing else, so All comes back.
    if (ticked)
        f.all = false;
    else if (!anyButAll(b))
        f.all = true;
    out.boxes = b;
    return out;
}

} // namespace filterticks
