#pragma once

#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Raw file and SQL helpers for building store files the way other programs could leave them.
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
void runSql(const std::string& path, const std::string& sql);
std::string querySql(const std::string& path, const std::string& sql);
