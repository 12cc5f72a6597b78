#pragma once
#include <QStringList>

// Each command prints its figures; the last line is key=value pairs.
int benchLoad(const QStringList &args);
int benchSave(const QStringList &args);
int benchSearch(const QStringList &args);
// tavbench sort FILE COLUMN [OUT]
int benchSort(const QStringList &args);
// tavbench decodes LOG DATAGRAMS
int benchDecodes(const QStringList &args);
// tavbench startup LOG DATAGRAMS
int benchStartup(const QStringList &args);
// tavbench missing ALLTXT LOG [CALL GRID]
int benchMissing(const QStringList &args);
// tavbench stats FILE
int benchStats(const QStringList &args);
// tavbench cards DIR
int benchCards(const QStringList &args);
// tavbench twologs FIRST SECOND
int benchTwoLogs(const QStringList &args);
// tavbench map FILE
int benchMap(const QStringList &args);
// tavbench dxcc [CALLS [CTY]]
int benchDxcc(const QStringList &args);
// tavbench bandwindow LOG [PERIODS] (makes its own QApplication)
int benchBandWindow(int argc, char **argv);

// Resident memory of the process in bytes.
long long residentBytes();
// The highest resident memory of the process so far (VmHWM), in bytes.
long long peakResidentBytes();
