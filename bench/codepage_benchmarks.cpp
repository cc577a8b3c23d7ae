// GB18030 both ways on the 100,000-record visitors text: our table-driven codec against the
// system's converter (glibc iconv) that it replaced.
#include <benchmark/benchmark.h>

#include "support/iconv_codepage.h"
#include "support/visitor_text_generator.h"

namespace vt {

namespace {

// Built once on first use and kept in a function-local static, so every benchmark in the run times
// the same 100,000-record text and generating it stays out of the timed loops.
const VisitorText& Visitors() {
  static const VisitorText visitors = GenerateVisitorText(100'000);
  return visitors;
}

const std::u16string& VisitorsInUtf16() {
  // Decoded once with the program's own codec, so both encoders start from identical UTF-16 input.
  static const std::u16string unicode = ToUtf16(Visitors().text);
  return unicode;
}

template <std::u16string (*Decode)(std::string_view)>
void BM_Decode(benchmark::State& state) {
  const Text& text = Visitors().text;
  for (auto _ : state) benchmark::DoNotOptimize(Decode(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

template <std::string (*Encode)(std::u16string_view)>
void BM_Encode(benchmark::State& state) {
  const std::u16string& unicode = VisitorsInUtf16();
  for (auto _ : state) benchmark::DoNotOptimize(Encode(unicode));
  // Reported against the GB18030 byte count, like decoding, so both directions land on the same
  // scale: a text of N bytes run for 10 iterations reports 10N bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Visitors().text.size()));
}

BENCHMARK(BM_Decode<ToUtf16>)->Name("Gb18030ToUtf16/own")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode<iconv_reference::ToUtf16>)->Name("Gb18030ToUtf16/iconv")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode<FromUtf16>)->Name("Utf16ToGb18030/own")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode<iconv_reference::FromUtf16>)->Name("Utf16ToGb18030/iconv")->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vt

BENCHMARK_MAIN();
