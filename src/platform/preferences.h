#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// What keeps the changes from reaching the disk, while they cannot be saved.
enum class SaveFault {
    none,
    diskFull,      // no room is left on the disk
    sizeLimit,     // the file has reached the largest size that the system lets the game write
    tooManyFiles,  // the system lets the game open no more files
    notAllowed,    // the game may not write the file, or make files beside it
    refused,       // the file system refuses every change to the file, whoever asks
    inUse,         // another program holds the file
    diskError,
    waiting,  // the disk has not answered for a while: the changes wait in memory, where a kill would lose them
};

// The player's profile: numbers and texts under text keys. By itself it lives in memory only; ProfileFile keeps it
// on disk. A key that is missing, or that holds a value of another type, reads as the fallback.
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    virtual ~Preferences() = default;

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;  // also reads an integer
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;
    const Values& values() const { return values_; }

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void Set(std::string_view key, Value value);
    // Adds to an integer, saturating, and returns the new value.
    int AddInt(std::string_view key, int amount);
    void DeleteKey(std::string_view key);

    // Stores the changes since the last commit, all or none. The frame loop calls this after every frame.
    virtual void Commit() {}
    // Commits, and waits until the disk has the data.
    virtual void Flush() {}

    // What the player is to be told. While commits fail, why; none once everything is saved.
    virtual SaveFault saveFault() const { return SaveFault::none; }
    // Whether every change so far is in the file or its WAL, where the next start finds it, although saveFault()
    // may tell of a fault: it is kept, but not yet safe from a power cut.
    virtual bool committed() const { return true; }
    // The file could not be read at the start, so the game began anew.
    virtual bool begunAnew() const { return false; }
    // How many times the file was found damaged while playing, and all that the game holds saved in a new one.
    virtual int renewals() const { return 0; }

protected:
    virtual void OnRead(std::string_view /*key*/) const {}
    virtual void OnChanged(std::string_view /*key*/) {}

private:
    template <class T>
    const T* Find(std::string_view key) const;

    Values values_;
};

}  // namespace platform
