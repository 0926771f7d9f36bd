#pragma once

// Where a file's content goes as it is made: straight into the file, for content too large to
// hold in memory (a picture of a whole map), or into memory. A writer that needs two tries to
// find the smaller encoding starts again with Restart.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace tessarine {

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // Throws FileError when the bytes cannot be written.
    virtual void Write(const char* data, std::size_t size) = 0;
    // Everything written so far is dropped: the content starts again from nothing.
    virtual void Restart() = 0;
    // The bytes the content holds so far.
    virtual int64_t Size() const = 0;
};

// The function that writes a file's whole content into a sink.
using ContentWriter = std::function<void(ByteSink&)>;

class MemorySink : public ByteSink {
  public:
    void Write(const char* data, std::size_t size) override {
        bytes_.append(data, static_cast<qsizetype>(size));
    }
    void Restart() override { bytes_.clear(); }
    int64_t Size() const override { return bytes_.size(); }
    QByteArray Take() { return std::move(bytes_); }

  private:
    QByteArray bytes_;
};

// Counts the bytes and keeps none: for learning how large an encoding would be.
class CountingSink : public ByteSink {
  public:
    void Write(const char*, std::size_t size) override { size_ += static_cast<int64_t>(size); }
    void Restart() override { size_ = 0; }
    int64_t Size() const override { return size_; }

  private:
    int64_t size_ = 0;
};

// Into an open file descriptor, through a buffer of its own; Finish writes out what the
// buffer still holds. Failures throw FileError::CannotCreateFile naming `path`.
class DescriptorSink : public ByteSink {
  public:
    DescriptorSink(int fd, const QString& path);
    void Write(const char* data, std::size_t size) override;
    void Restart() override;
    int64_t Size() const override { return size_; }
    void Finish();

  private:
    void Drain();
    void WriteOut(const char* data, std::size_t size);

    int fd_;
    QString path_;
    QByteArray buffer_;
    int64_t size_ = 0;
};

// The whole content a writer makes, in memory.
QByteArray ContentBytes(const ContentWriter& write);

}  // namespace tessarine
