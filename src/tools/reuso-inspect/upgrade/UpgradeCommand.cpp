/*
 * Carries out the upgrade command: checks the options, reads the file, converts it in memory and
 * only then writes, so a file that cannot be upgraded leaves every output untouched. The result
 * goes over the source with a backup, to a named file or to standard output, and the notes follow
 * as text on standard error or inside one JSON document. Failures travel as exceptions from the
 * helpers through RunUpgrade to its caller; the return value tells only upgraded from already
 * current.
 */
#include "UpgradeCommand.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ReadableStream.h"
#include "ReadableText.h"
#include "lint/LibraryFile.h"
#include "upgrade/ConfigurationUpgrade.h"

namespace ReusoInspect {

namespace {

constexpr int kAlreadyCurrent = 1;

// Reads errno, so it has to be called directly after the failed system call.
std::runtime_error SystemError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

void WriteAll(int descriptor, const std::string& bytes, const std::string& path) {
    // write may take only part of the bytes, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t step = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        // A result of zero counts as failure too, as the loop would otherwise spin without
        // progress.
        if (step <= 0) {
            throw SystemError("cannot write " + path);
        }
        written += static_cast<std::size_t>(step);
    }
}

// Takes over the descriptor and closes it on every path; callers must not close it again.
void WriteFile(int descriptor, const std::string& bytes, const std::string& path) {
    try {
        WriteAll(descriptor, bytes, path);
    } catch (...) {
        ::close(descriptor);
        throw;
    }
    // Some file systems report a failed write only at close, so its result counts as well.
    if (::close(descriptor) != 0) {
        throw SystemError("cannot write " + path);
    }
}

mode_t ModeOf(const std::string& path) {
    // The mask keeps the permission bits and drops the file type. If the file cannot be examined,
    // 0644 is used.
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0644;
}

// The original at FILE.bak (never over an earlier backup), then the upgrade over FILE in one
// rename, so that FILE is always one of the two whole files.
void ReplaceKeepingBackup(const std::string& path, const std::string& original,
                          const std::string& upgraded) {
    const mode_t mode = ModeOf(path);
    const std::string backup = path + ".bak";
    // O_EXCL makes the existence check and the creation one step, so no other process can slip a
    // file in between.
    const int backupFile = ::open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (backupFile < 0) {
        throw errno == EEXIST ? std::runtime_error(backup +
                                                   " exists already; move it away so that the "
                                                   "upgrade can keep the original there")
                              : SystemError("cannot make " + backup);
    }
    // The backup is complete and closed before anything is done about the file itself.
    WriteFile(backupFile, original, backup);
    // Placed in the same directory because rename cannot cross file systems.
    std::string temporary = path + ".upgrade-XXXXXX";
    // mkstemp overwrites the X's in place, so temporary holds the real name from here on.
    const int newFile = ::mkstemp(temporary.data());
    if (newFile < 0) {
        throw SystemError("cannot make a file beside " + path);
    }
    try {
        ::fchmod(newFile, mode);
        // The mode is set before this call, since WriteFile closes the descriptor; mkstemp creates
        // the file for its owner alone.
        WriteFile(newFile, upgraded, temporary);
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            throw SystemError("cannot replace " + path);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

void WriteOutput(const std::string& path, const std::string& bytes) {
    // Unlike the in-place path, this truncates an existing file and keeps no copy of it.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        throw SystemError("cannot write " + path);
    }
    WriteFile(file, bytes, path);
}

std::string Located(const std::string& file, const std::optional<int>& line) {
    // Gives "plant.xml:12" with a line and "plant.xml" without one.
    return file + (line ? ":" + std::to_string(*line) : std::string());
}

ConfigurationUpgrade Upgraded(const std::string& file, const std::string& bytes) {
    ConfigurationUpgrade upgrade = ConfigurationUpgrade::Of(bytes);
    switch (upgrade.outcome) {
        case ConfigurationUpgrade::Outcome::NotWellFormed:
            throw std::runtime_error(Located(file, upgrade.line) +
                                     ": not well-formed: " + upgrade.problem);
        case ConfigurationUpgrade::Outcome::OtherRoot:
            throw std::runtime_error(Located(file, upgrade.line) + ": the root element " +
                                     upgrade.problem +
                                     " is no managed library configuration (Quarninformation)");
        // Upgraded and AlreadyCurrent both come back to the caller, which has to tell them apart.
        default:
            return upgrade;
    }
}

}  // namespace

int RunUpgrade(const Options& options) {
    const UpgradeOptions& asked = options.upgrade;
    if (asked.inPlace && asked.output) {
        throw std::runtime_error("upgrade: -o and --in-place exclude each other");
    }
    // The upgraded text and the JSON document would otherwise share standard output. The check
    // also ensures that asked.output has a value where the document reads it.
    if (options.json && !asked.inPlace && !asked.output) {
        throw std::runtime_error("upgrade --json: name the output with -o or --in-place");
    }
    const LibraryFile source(asked.file, LibraryFile::Content::Text);
    if (source.GetState() != LibraryFile::State::Read) {
        throw std::runtime_error("cannot read " + asked.file + ": " + source.Problem());
    }
    const ConfigurationUpgrade upgrade = Upgraded(asked.file, source.Bytes());
    if (upgrade.outcome == ConfigurationUpgrade::Outcome::AlreadyCurrent) {
        std::cerr << "reuso-inspect: " << asked.file
                  << " is in the current format already (root PIDQuarnLibraryConfiguration); "
                     "nothing to upgrade\n";
        // Returns before any writing, so --in-place leaves no backup and -o creates no file.
        return kAlreadyCurrent;
    }
    if (asked.inPlace) {
        ReplaceKeepingBackup(asked.file, source.Bytes(), upgrade.text);
    } else if (asked.output) {
        WriteOutput(*asked.output, upgrade.text);
    } else {
        // The file's own bytes (its encoding included), past the readable form of text output.
        std::ostream(ReadableStream::DeviceBuffer(std::cout))
            .write(upgrade.text.data(), static_cast<std::streamsize>(upgrade.text.size()));
    }
    if (options.json) {
        nlohmann::ordered_json notes = nlohmann::ordered_json::array();
        for (const UpgradeNote& note : upgrade.notes) {
            nlohmann::ordered_json entry = nlohmann::ordered_json::object();
            // The key is left out, not set to null, when the line is unknown.
            if (note.line) {
                entry["line"] = *note.line;
            }
            entry["message"] = note.message;
            notes.push_back(std::move(entry));
        }
        const nlohmann::ordered_json document = {
            {"file", asked.file},
            {"output", asked.inPlace ? asked.file : *asked.output},
            {"backup", asked.inPlace ? nlohmann::ordered_json(asked.file + ".bak") : nullptr},
            {"notes", notes}};
        std::cout << ReadableDocument(document, TextFor::Json).dump(2) << '\n';
        return 0;
    }
    // Sends the upgraded text out before the notes, so that the two do not mix when both streams
    // go to one terminal.
    std::cout << std::flush;
    for (const UpgradeNote& note : upgrade.notes) {
        std::cerr << Located(asked.file, note.line) << ": note: " << note.message << '\n';
    }
    return 0;
}

}  // namespace ReusoInspect
