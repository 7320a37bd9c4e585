/*
 * Turns a save file into a report and lets each command act on it. readSave() loads and parses the
 * file and runs every known table's check; readsCleanly() then decides whether export, import and
 * restore-backup may go on. Those three pass on the text as it was read, not JSON built anew from
 * the rows. The command functions return the exit status: 0 when done or clean, 1 for problems, a
 * refusal or a failed write.
 */
#include "save_tools.h"

#include "command_line_checks.h"
#include "save_table_list.h"

#include "engine/app/application.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json_file.h"
#include "engine/storage/save_file.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

// The options are bound by reference, so `options` must outlive the parsing of the command line.
// Export and import share `options.file`; that works because exactly one subcommand is accepted.
CLI::App* addSaveCommand(CLI::App& cli, SaveToolOptions& options) {
    CLI::App* save = cli.add_subcommand("save", "Look at, check, copy or restore the save file");
    save->require_subcommand(1);
    save->add_option("--data-dir", options.dataDir, "Persistent data folder (default: the game's)")
        ->check(nonEmptyText("the data folder"));
    save->add_subcommand("show", "Print every table and row of the save");
    save->add_subcommand("check", "Print the problems of the save row by row; exit 1 when there are any");
    save->add_subcommand("export", "Copy the save to FILE when it reads cleanly")
        ->add_option("FILE", options.file, "Where the copy goes")
        ->required()
        ->check(nonEmptyText("the file"));
    save->add_subcommand("import", "Make FILE the save when it reads cleanly; the current save becomes the backup")
        ->add_option("FILE", options.file, "The save to use")
        ->required()
        ->check(CLI::ExistingFile);
    save->add_subcommand("restore-backup", "Make the backup the save when it reads cleanly; the save becomes the backup");
    return save;
}

namespace {

// `known` tells a table that was checked from one that was only carried along; for the latter,
// damage and clamped stay empty and `check.rows` stays 0.
struct TableReport {
    std::string key;
    bool known = false;
    StoredTableCheck check;
};

// What the game would make of one save file, without touching it.
struct SaveReport {
    engine::JsonFileState state = engine::JsonFileState::Missing;
    std::string problem;  // why the file as a whole is damaged
    std::string text;     // the file as read
    std::vector<TableReport> tables;

    // A clamped value counts against the file just as damage does, since the game would load
    // something other than what is stored. Tables without a reader cannot fail this test, so an
    // unknown key does not block an export or import.
    bool readsCleanly() const {
        if (state != engine::JsonFileState::Good) return false;
        for (const TableReport& table : tables)
            if (!table.check.damage.empty() || !table.check.clamped.empty()) return false;
        return true;
    }
};

SaveReport readSave(const fs::path& path) {
    SaveReport report;
    engine::FileRead raw = engine::readWholeFile(path);
    engine::JsonFileRead file = engine::parseJsonObject(raw);
    report.state = file.state;
    report.problem = file.problem;
    // Moved only after parsing, because the parser works on `raw`. The text is kept even for a
    // damaged file, but the table list then stays empty.
    report.text = std::move(raw.text);
    if (file.state != engine::JsonFileState::Good) return report;
    for (auto& [key, value] : file.object.items()) {
        TableReport table;
        table.key = key;
        if (const SaveTableReader* reader = saveTableReader(key)) {
            table.known = true;
            table.check = reader->check(value);
        } else {
            // With no reader to judge it, the value goes into `readable` unchanged, so show() can
            // print it like the others.
            table.check.readable = value;
        }
        report.tables.push_back(std::move(table));
    }
    return report;
}

// One line for a file that does not read: missing or damaged.
bool sayUnreadable(const fs::path& path, const SaveReport& report) {
    if (report.state == engine::JsonFileState::Missing) {
        std::printf("%s: no such save\n", path.string().c_str());
        return true;
    }
    if (report.state == engine::JsonFileState::Damaged) {
        std::printf("%s: damaged: %s\n", path.string().c_str(), report.problem.c_str());
        return true;
    }
    return false;
}

// A file that cannot be read as a whole gives its one line and status 1. Otherwise each damaged
// row and each clamped value counts as one problem: two damaged rows and one clamped value print
// "3 problems" and return 1.
int printProblems(const fs::path& path, const SaveReport& report) {
    if (sayUnreadable(path, report)) return 1;
    int problems = 0;
    for (const TableReport& table : report.tables) {
        for (const std::string& damage : table.check.damage) {
            std::printf("%s: %s: damaged: %s\n", path.string().c_str(), table.key.c_str(), damage.c_str());
            ++problems;
        }
        for (const std::string& clamp : table.check.clamped) {
            std::printf("%s: %s: out of range: %s\n", path.string().c_str(), table.key.c_str(), clamp.c_str());
            ++problems;
        }
    }
    std::printf("%s: %zu tables, %d problems\n", path.string().c_str(), report.tables.size(), problems);
    return problems == 0 ? 0 : 1;
}

int show(const fs::path& path) {
    SaveReport report = readSave(path);
    if (sayUnreadable(path, report)) return 1;
    std::printf("%s\n", path.string().c_str());
    for (const TableReport& table : report.tables) {
        // For an unknown table the row count is the size of its JSON value: the number of entries
        // for an object or array, 1 for a plain number or text, 0 for null.
        std::printf("%s (%s, %zu rows)\n", table.key.c_str(), table.known ? "read by the game" : "kept as it is",
                    table.known ? table.check.rows : table.check.readable.size());
        // Known tables and unknown ones alike are listed by id when they are objects; any other
        // JSON value has no ids to go through and is printed whole.
        if (table.check.readable.is_object()) {
            for (const auto& [id, row] : table.check.readable.items())
                std::printf("  %s: %s\n", id.c_str(), engine::jsonText(row).c_str());
        } else {
            std::printf("  %s\n", engine::jsonText(table.check.readable).c_str());
        }
        for (const std::string& damage : table.check.damage) std::printf("  damaged: %s\n", damage.c_str());
        for (const std::string& clamp : table.check.clamped) std::printf("  out of range: %s\n", clamp.c_str());
    }
    return report.readsCleanly() ? 0 : 1;
}

// Refuses, with the problems, a file the game would not read back as it is.
bool refuseUnlessClean(const fs::path& path, const SaveReport& report, const char* action) {
    // True means the caller must stop. The problems go to standard output and the refusal to
    // standard error, so a script can keep the two apart.
    if (report.readsCleanly()) return false;
    printProblems(path, report);
    std::fprintf(stderr, "factory save: %s refused: %s does not read cleanly\n", action, path.string().c_str());
    return true;
}

// `backup` decides what happens to a file already at `target`; the caller chooses it, because only
// the save itself has a backup to look after.
bool writeOrSay(const fs::path& target, const std::string& text, engine::FileBackup backup) {
    std::string error;
    if (engine::writeFileAtomically(target, text, backup, error)) return true;
    std::fprintf(stderr, "factory save: %s\n", error.c_str());
    return false;
}

int exportTo(const fs::path& save, const fs::path& file) {
    // The save is read once, and the text that was checked is the text that gets written, so a
    // change on disk in between cannot slip into the copy.
    SaveReport report = readSave(save);
    if (refuseUnlessClean(save, report, "export")) return 1;
    if (!writeOrSay(file, report.text, engine::FileBackup::None)) return 1;
    std::printf("exported %s to %s\n", save.string().c_str(), file.string().c_str());
    return 0;
}

// The current save stays as the backup; a damaged one is set aside, so it cannot push a good
// backup out.
bool replaceSave(const fs::path& save, const std::string& text) {
    SaveReport current = readSave(save);
    // Moving the damaged file away leaves nothing at the save's path, so the write below finds no
    // old save to turn into the backup. If the move fails, nothing is written and the damaged save
    // stays where it is.
    if (current.state == engine::JsonFileState::Damaged) {
        std::string error;
        fs::path aside = engine::moveAside(save, error);
        if (aside.empty()) {
            std::fprintf(stderr, "factory save: %s\n", error.c_str());
            return false;
        }
        std::printf("the damaged save was set aside as %s\n", aside.string().c_str());
    }
    return writeOrSay(save, text, engine::FileBackup::Keep);
}

int importFrom(const fs::path& save, const fs::path& file) {
    // The check runs on FILE before the current save is touched, so a refused import leaves the
    // data folder as it was.
    SaveReport report = readSave(file);
    if (refuseUnlessClean(file, report, "import")) return 1;
    if (!replaceSave(save, report.text)) return 1;
    std::printf("imported %s as %s; the previous save is %s\n", file.string().c_str(), save.string().c_str(),
                engine::backupPathOf(save).string().c_str());
    return 0;
}

int restoreBackup(const fs::path& save) {
    fs::path backup = engine::backupPathOf(save);
    // The backup must be in memory before replaceSave() runs: keeping the old save as the backup
    // overwrites the very file this text came from. After that point `report.text` is the source,
    // not the path.
    SaveReport report = readSave(backup);
    if (refuseUnlessClean(backup, report, "restore-backup")) return 1;
    if (!replaceSave(save, report.text)) return 1;
    std::printf("restored %s from %s; the replaced save is now the backup\n", save.string().c_str(),
                backup.string().c_str());
    return 0;
}

}  // namespace

int runSaveCommand(CLI::App& saveCommand, const SaveToolOptions& options) {
    // An empty data folder option means the game's default folder; the file name inside it is the
    // same in both cases.
    fs::path folder = options.dataDir.empty() ? engine::Application::defaultDataPath() : fs::path(options.dataDir);
    fs::path save = folder / engine::SaveFile::defaultFileName;
    if (saveCommand.got_subcommand("show")) return show(save);
    if (saveCommand.got_subcommand("check")) {
        // The status comes from the save alone. The backup gets one line for information when it
        // exists, and a backup that does not read cleanly leaves the result unchanged.
        int result = printProblems(save, readSave(save));
        SaveReport backup = readSave(engine::backupPathOf(save));
        if (backup.state != engine::JsonFileState::Missing)
            std::printf("%s: %s\n", engine::backupPathOf(save).string().c_str(),
                        backup.readsCleanly() ? "reads cleanly" : "does not read cleanly");
        return result;
    }
    if (saveCommand.got_subcommand("export")) return exportTo(save, options.file);
    if (saveCommand.got_subcommand("import")) return importFrom(save, options.file);
    if (saveCommand.got_subcommand("restore-backup")) return restoreBackup(save);
    // Reached only when none of the five names was parsed, which the required subcommand already
    // rules out for a command line read through addSaveCommand().
    return 2;
}
