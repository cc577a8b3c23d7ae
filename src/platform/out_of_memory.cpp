/*
 * Arranges for a program ended by an uncaught std::bad_alloc to tell the user before it aborts.
 * TellWhenMemoryRunsOut must run first: it stores the teller, reserves a megabyte and installs the
 * terminate handler.
 */
#include "platform/out_of_memory.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <new>

#include "text/codepage.h"

namespace vt {

namespace {

constexpr std::size_t kKeptAside = 1024 * 1024;

std::function<void(const Text&)>& Teller() {
  static std::function<void(const Text&)> tell;
  return tell;
}

std::unique_ptr<char[]>& KeptAside() {
  static std::unique_ptr<char[]> memory;
  return memory;
}

// True only while a std::bad_alloc is the exception being handled.
bool EndedByMemory() {
  const std::exception_ptr ending = std::current_exception();
  if (!ending) return false;
  try {
    std::rethrow_exception(ending);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
  }
  return false;
}

[[noreturn]] void OnTerminate() {
  if (EndedByMemory() && Teller()) {
    // Frees the reserve so the message can still be built and shown.
    KeptAside().reset();
    Teller()(
        FromUtf8("内存不足，程序无法继续运行，只好关闭。\r\n\r\n"
                 "配置.ini 和 实时访客.ini 都原样保留，没有写入；这次运行中还没有保存的改动没有写进去。"
                 "如果实时访客.ini 很大，可以把它移到别的文件夹后再打开本程序。"));
  }
  std::abort();
}

}  // namespace

void TellWhenMemoryRunsOut(std::function<void(const Text&)> tell) {
  Teller() = std::move(tell);
  KeptAside() = std::make_unique<char[]>(kKeptAside);
  std::set_terminate(&OnTerminate);
}

}  // namespace vt
