#pragma once

// What a diagnostic line is about. The numbers are the ones the test and
// debugging window files its lines under (they show in its line ids), so
// they stay as they are. Where two names share a number, the window's filters
// treat both alike: the line goes under that number's box.
enum class DebugKind : int {
    LinkReceived = 0,    // LAN link text received
    StationSummary = 1,  // station message summary
    StationSent = 1,     // a message this program sent to a station program
    DecodeText = 2,      // a decode's text; never shown
    MultiAnswer = 4,     // a decode answering several calls
    SearchResult = 5,    // a log search's heading and count
    Socket = 6,          // socket events: listening, errors, a full send queue
    ImportNote = 6,      // an import's header and the values it could not read
    DecodeWords = 7,     // the first words of a decode
    DecodedType1 = 8,
    LinkSent = 9,        // LAN link text sent; the source is the port
    StationHex = 10,     // station message as hex
    FileOpen = 11,       // a band activity file that could not be opened
    IndexCards = 11,     // index card entries deleted or added
    Tcp = 12,
    SigCheck = 14,       // SIG check of the comment
    SearchCall = 15,     // a call handed to the log search from the link
    DxCall = 15,         // the station program's DX call handed to the log search
    QslMarked = 15,      // a QSO marked as QSL received
    QslCards = 16,
    Was = 18,
    Backup = 19,
    DxAlertSent = 20,    // an automatic DX alert to the cluster
    DxAlertSkipped = 20, // an automatic DX alert that could not be made
    Always = 21,         // shown whatever the boxes say
    AdifInput = 73,      // ADIF text arriving to be logged, and fixes made to it
    DuplicateQso = 73,   // an arriving QSO already in the log
    RawDatagram = 74,
    AnyDatagram = 75,
    LoggedAdif = 76,     // the station program's logged ADIF text
};
