/*
 * Starts a program with fork and exec, collects what it writes through pipes and turns its end
 * into one status number. The constructor returns only once exec has succeeded, or throws; RunAll
 * then drains the pipes and calls Wait, which closes them and reaps the child. A pid above zero
 * means the child is still to be reaped, and a descriptor of -1 means that pipe is closed or was
 * never made.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace ReusoInspect {

namespace {

void CloseIfOpen(int& descriptor) {
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
}

// A pipe whose ends this process keeps from the programs it starts.
void MakePipe(int ends[2]) {
    // The flag also closes the pipe ends in the child at exec; the copies dup2 makes there do not
    // carry it, so the program keeps its standard output and error.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    }
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::string& folder,
                           bool collectErrors) {
    // Built before the fork because allocating memory is not async-signal-safe. The pointers refer
    // to the caller's strings, which exec does not modify.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    int out[2];
    int err[2] = {-1, -1};
    int failure[2];  // the child's errno when exec fails
    MakePipe(out);
    if (collectErrors) {
        MakePipe(err);
    }
    MakePipe(failure);
    pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls until exec.
        ::dup2(out[1], STDOUT_FILENO);
        if (collectErrors) {
            ::dup2(err[1], STDERR_FILENO);
        }
        int error = 0;
        // A failed chdir is reported through the same pipe as a failed exec, so the parent handles
        // both alike.
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
            error = errno;
        } else {
            ::execvp(argv[0], argv.data());
            error = errno;
        }
        [[maybe_unused]] const ssize_t told = ::write(failure[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(out[1]);
    if (collectErrors) {
        ::close(err[1]);
    }
    ::close(failure[1]);
    if (pid < 0) {
        // Saved first, since the close calls may overwrite errno.
        const int error = errno;
        ::close(out[0]);
        CloseIfOpen(err[0]);
        ::close(failure[0]);
        throw std::runtime_error("cannot start " + arguments.front() + ": " + std::strerror(error));
    }
    int error = 0;
    // Blocks until the child execs or fails. A successful exec closes the last write end and the
    // read gives 0; a failure delivers one whole int. The parent's own write end must be closed by
    // now, or the read would never end.
    const ssize_t got = ::read(failure[0], &error, sizeof error);
    ::close(failure[0]);
    outputPipe = out[0];
    errorPipe = err[0];
    if (got == static_cast<ssize_t>(sizeof error)) {
        // The destructor does not run when a constructor throws, so the child is reaped and the
        // pipes closed here.
        Wait();
        throw std::runtime_error("cannot start " + arguments.front() +
                                 (folder.empty() ? "" : " in " + folder) + ": " +
                                 std::strerror(error));
    }
}

ChildProcess::~ChildProcess() {
    if (pid > 0) {
        Wait();
    }
}

void ChildProcess::Wait() {
    // Closing the read ends before waiting keeps a child that is still writing from blocking
    // forever on a full pipe.
    CloseIfOpen(outputPipe);
    CloseIfOpen(errorPipe);
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    // A program that exits with 3 gives 3; one ended by signal 9 gives 137.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    pid = -1;
}

void ChildProcess::RunAll(const std::vector<ChildProcess*>& processes) {
    struct Stream {
        int* descriptor;
        std::string* text;
    };
    std::vector<Stream> streams;
    for (ChildProcess* process : processes) {
        // Pointers to the members, so closing a stream below sets the process's own descriptor to
        // -1 and the next pass leaves it out. A process that has already run has no open pipe and
        // a pid of -1, so it may be passed again and keeps its results.
        streams.push_back({&process->outputPipe, &process->output});
        if (process->errorPipe >= 0) {
            streams.push_back({&process->errorPipe, &process->errors});
        }
    }
    char buffer[65536];
    for (;;) {
        std::vector<pollfd> open;
        std::vector<Stream*> owners;
        for (Stream& stream : streams) {
            if (*stream.descriptor >= 0) {
                open.push_back({*stream.descriptor, POLLIN, 0});
                owners.push_back(&stream);
            }
        }
        if (open.empty()) {
            break;
        }
        if (::poll(open.data(), open.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error(std::string("cannot read a program's output: ") +
                                     std::strerror(errno));
        }
        for (std::size_t i = 0; i < open.size(); ++i) {
            // Hang-ups and errors count as well as data: the read that follows is what finds the
            // end of the stream.
            if (open[i].revents == 0) {
                continue;
            }
            const ssize_t got = ::read(open[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                owners[i]->text->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                CloseIfOpen(*owners[i]->descriptor);
            }
        }
    }
    for (ChildProcess* process : processes) {
        if (process->pid > 0) {
            process->Wait();
        }
    }
}

ChildProcess& Run(ChildProcess& process) {
    ChildProcess::RunAll({&process});
    return process;
}

}  // namespace ReusoInspect
