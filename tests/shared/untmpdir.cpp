/*
 * Gives tests a scratch directory, a temporary change of working directory, whole-file reading and
 * writing, and a way to catch the error a body throws. The two classes undo their work in their
 * destructors, also when a test leaves early. The working directory belongs to the whole process,
 * so TINSIDEDIR objects must be nested.
 */
#include "tests/shared/untmpdir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include <gtest/gtest.h>

TSCRATCHDIR::TSCRATCHDIR() {
  const char* BASE = std::getenv("TMPDIR");
  std::string TEMPLATE = std::string(BASE && *BASE ? BASE : "/tmp") + "/orbshared-XXXXXX";
  // mkdtemp replaces the six X in place, so TEMPLATE then holds the real path.
  if (!mkdtemp(TEMPLATE.data())) throw std::runtime_error("cannot make a scratch directory");
  DIR = TEMPLATE;
}

TSCRATCHDIR::~TSCRATCHDIR() {
  // With an error code, a failed removal does not throw from the destructor.
  std::error_code EC;
  std::filesystem::remove_all(DIR, EC);
}

TINSIDEDIR::TINSIDEDIR(const std::string& DIR) : OLD(std::filesystem::current_path().string()) {
  std::filesystem::current_path(DIR);
}

TINSIDEDIR::~TINSIDEDIR() {
  std::error_code EC;
  std::filesystem::current_path(OLD, EC);
}

void WRITETEXT(const std::string& PATH, const std::string& TEXT) {
  std::ofstream F(PATH, std::ios::binary | std::ios::trunc);
  F << TEXT;
  if (!F) throw std::runtime_error("cannot write " + PATH);
}

std::string READTEXT(const std::string& PATH) {
  std::ifstream F(PATH, std::ios::binary);
  std::ostringstream S;
  S << F.rdbuf();
  return S.str();
}

bool EXISTS(const std::string& PATH) { return std::filesystem::exists(PATH); }

TRUNERROR ERROROF(const std::function<void()>& BODY) {
  try {
    BODY();
  } catch (const TRUNERROR& E) {
    return E;
  } catch (...) {
    ADD_FAILURE() << "the body threw something other than a TRUNERROR";
    return {"", -1, ""};
  }
  ADD_FAILURE() << "the body ended without an error";
  return {"", -1, ""};
}
