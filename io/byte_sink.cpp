/*
 * Gathers small pieces in a buffer and hands them to the descriptor in order, retrying interrupted
 * and partial writes. The destructor does not drain, so the tail reaches the file only if Finish
 * is called.
 */
#include "io/byte_sink.h"

#include <unistd.h>

#include <cerrno>

#include "io/file_error.h"

namespace tessarine {
namespace {

// Large enough that a picture written row by row costs few system calls.
constexpr qsizetype kBufferSize = 256 * 1024;

}  // namespace

DescriptorSink::DescriptorSink(int fd, const QString& path) : fd_(fd), path_(path) {
    buffer_.reserve(kBufferSize);
}

void DescriptorSink::Write(const char* data, std::size_t size) {
    size_ += static_cast<int64_t>(size);
    // Draining first keeps the bytes in order: with 200 KiB buffered, a 100 KiB piece empties the
    // buffer and is then held, while a 300 KiB piece is written directly after the drained bytes.
    if (buffer_.size() + static_cast<qsizetype>(size) > kBufferSize) Drain();
    if (static_cast<qsizetype>(size) >= kBufferSize) {
        WriteOut(data, size);
    } else {
        buffer_.append(data, static_cast<qsizetype>(size));
    }
}

void DescriptorSink::Drain() {
    WriteOut(buffer_.constData(), static_cast<std::size_t>(buffer_.size()));
    buffer_.clear();
}

void DescriptorSink::WriteOut(const char* data, std::size_t size) {
    std::size_t left = size;
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) throw FileError::CannotCreateFile(path_, errno);
        // A short write is followed by the call that reports why; 0 would loop forever.
        if (written == 0) throw FileError::CannotCreateFile(path_, EIO);
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void DescriptorSink::Restart() {
    buffer_.clear();
    size_ = 0;
    // ftruncate does not move the file offset; without the seek, the next write would land past
    // the end and leave zeros before it.
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) {
        throw FileError::CannotCreateFile(path_, errno);
    }
}

void DescriptorSink::Finish() {
    Drain();
}

QByteArray ContentBytes(const ContentWriter& write) {
    MemorySink sink;
    write(sink);
    return sink.Take();
}

}  // namespace tessarine
