#pragma once

// The sound cues the program plays: each is an entry of the sound table, and
// each has its file in a [Sounds] setting.
enum class SoundCue : int {
    NewPrefix = 3,
    AlertGrid = 7,
    CommentNotFound = 15, // a SIG reference not in the log, too
    NewGrid = 17,
    NewDxcc = 12,         // a DXCC entity not in the log, or not on this band
    CqReply = 18,         // a reply to my CQ
    AlertCallCq = 19,     // a CQ from the alert call
    AlertCall = 26,
    AnyDecode = 27,
};
