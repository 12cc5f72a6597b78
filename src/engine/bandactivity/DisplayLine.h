#pragma once

// What a line handed to the band activity display is.
enum class DisplayLine : int {
    DecodeText = 2, // a decode to classify and show
    DecodeTime = 6, // a decode's time: a new period may begin
};
