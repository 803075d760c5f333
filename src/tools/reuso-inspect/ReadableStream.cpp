/*
 * Filters an ostream by standing in as its buffer: overflow and xsputn gather bytes in waiting,
 * and Pass hands the device whatever AppendReadable can already decide.
 */
#include "ReadableStream.h"

#include "ReadableText.h"

namespace ReusoInspect {

ReadableStream::ReadableStream(std::ostream& stream) : stream(stream), device(stream.rdbuf()) {
    stream.rdbuf(this);
}

ReadableStream::~ReadableStream() {
    // Must come before the buffer is handed back: atEnd forces out even a cut sequence.
    Pass(true);
    device->pubsync();
    stream.rdbuf(device);
}

std::streambuf* ReadableStream::DeviceBuffer(std::ostream& stream) {
    auto* readable = dynamic_cast<ReadableStream*>(stream.rdbuf());
    return readable != nullptr ? readable->device : stream.rdbuf();
}

ReadableStream::int_type ReadableStream::overflow(int_type c) {
    // An eof argument carries no character, so success is reported and nothing is queued.
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    waiting += traits_type::to_char_type(c);
    return Pass(false) ? c : traits_type::eof();
}

std::streamsize ReadableStream::xsputn(const char* text, std::streamsize count) {
    waiting.append(text, static_cast<std::size_t>(count));
    return Pass(false) ? count : 0;
}

int ReadableStream::sync() {
    // A flush leaves a cut sequence in waiting, as its form is still open.
    return Pass(false) && device->pubsync() == 0 ? 0 : -1;
}

bool ReadableStream::Pass(bool atEnd) {
    std::string readable;
    const std::size_t taken = AppendReadable(waiting, atEnd, TextFor::People, readable);
    waiting.erase(0, taken);
    const auto size = static_cast<std::streamsize>(readable.size());
    return device->sputn(readable.data(), size) == size;
}

}  // namespace ReusoInspect
