#pragma once
// `factory save show|check|export FILE|import FILE|restore-backup` on the save of a data folder
// (--data-dir, else the default one). None of them writes a file the game cannot read:
// - show: every table with its rows, and what the game would say about each;
// - check: the problems, row by row; exit 1 when the game would have to repair anything;
// - export FILE: a copy of the save, only when it reads cleanly;
// - import FILE: FILE becomes the save, only when it reads cleanly; the current save is kept
//   as the backup ("SaveFile.es3.bak"), or set aside when it is damaged;
// - restore-backup: the backup becomes the save, only when it reads cleanly; the save it
//   replaces becomes the backup, so both stay.
// Run them while the game is not running on that folder.

#include <string>

namespace CLI {
class App;
}

struct SaveToolOptions {
    std::string dataDir;
    std::string file;
};

CLI::App* addSaveCommand(CLI::App& cli, SaveToolOptions& options);
int runSaveCommand(CLI::App& saveCommand, const SaveToolOptions& options);
