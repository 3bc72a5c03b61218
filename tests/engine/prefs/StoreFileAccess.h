#pragma once

#include <string>

// Raw file and SQL access for building store files the way other programs could leave them.
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
void runSql(const std::string& path, const std::string& sql);
std::string querySql(const std::string& path, const std::string& sql);
