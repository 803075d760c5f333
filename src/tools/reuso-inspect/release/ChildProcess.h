#pragma once
// A program run without a shell: its arguments passed as they are (a revision or a path that
// starts with "-" or holds a space stays one argument), in a folder of the caller's choice,
// standard output collected, standard error collected or passed on, then its exit status.
// Several run at once: RunAll reads all their outputs until each has ended.

#include <sys/types.h>
#include <string>
#include <vector>

namespace ReusoInspect {

class ChildProcess {
public:
    // Starts arguments[0] (looked up on PATH unless it holds a "/") in folder (empty: where this
    // process is). Throws std::runtime_error when it cannot be started.
    ChildProcess(const std::vector<std::string>& arguments, const std::string& folder = "",
                 bool collectErrors = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads every process's output to its end and waits for it.
    static void RunAll(const std::vector<ChildProcess*>& processes);

    // The exit status once run (128 + the signal for a process a signal ended).
    int Status() const { return status; }
    const std::string& Output() const { return output; }
    const std::string& Errors() const { return errors; }

private:
    void Wait();

    pid_t pid = -1;
    int outputPipe = -1;
    int errorPipe = -1;
    int status = -1;
    std::string output;
    std::string errors;
};

// Runs one program to its end: its status, its output and its standard error.
ChildProcess& Run(ChildProcess& process);

}  // namespace ReusoInspect
