#pragma once
// A stream for people: while it lives, everything written to the stream it was given reaches
// that stream's buffer in the readable form for people (ReadableText.h), so no command's text
// output or message can hand a terminal a byte that is no UTF-8 or a control character. A
// sequence or a backslash cut between two writes waits for the rest (three bytes at most);
// what still waits when the stream is given back is written as it stands.

#include <ostream>
#include <streambuf>
#include <string>

namespace ReusoInspect {

class ReadableStream : public std::streambuf {
public:
    // Puts itself between stream and its buffer.
    explicit ReadableStream(std::ostream& stream);
    // Writes what waits and gives the stream its own buffer back.
    ~ReadableStream() override;
    ReadableStream(const ReadableStream&) = delete;
    ReadableStream& operator=(const ReadableStream&) = delete;

    // The buffer that reaches the device: stream's own, or the one a ReadableStream put itself
    // in front of. For the inspector's own drawing (a progress line's carriage returns).
    static std::streambuf* DeviceBuffer(std::ostream& stream);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    // Writes the readable form of what can be decided (all of it atEnd).
    bool Pass(bool atEnd);

    std::ostream& stream;
    std::streambuf* device;
    std::string waiting;
};

}  // namespace ReusoInspect
