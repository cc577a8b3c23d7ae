#pragma once
// What a fetch is measured against: the record pattern compiled by PCRE2-16 with JIT and the
// program's options, one pass over the text already in memory in UTF-16, and every match's
// groups taken as offsets; no window, no rows.

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <vector>

#include "extract/extraction.h"
#include "support/visitor_text_generator.h"

namespace vt {

// Yields the number of records found.
inline std::size_t RunBarePipeline(const VisitorText& visitors, const std::u16string& subject) {
  const std::u16string pattern = ToUtf16(ExtractionPattern(visitors.lineStart, visitors.itemTitle));
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
  pcre2_set_newline(context, PCRE2_NEWLINE_ANY);
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_CASELESS | PCRE2_MULTILINE,
                                   &error, &errorOffset, context);
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
  std::vector<PCRE2_SIZE> offsets;
  PCRE2_SIZE at = 0;
  while (pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), at, 0, data, nullptr) > 0) {
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data);
    offsets.insert(offsets.end(), vector + 2, vector + 8);
    at = vector[1] > vector[0] ? vector[1] : vector[1] + 1;
  }
  pcre2_match_data_free(data);
  pcre2_code_free(code);
  pcre2_compile_context_free(context);
  return offsets.size() / 6;
}

// The same with the text decoded from GB18030 first, as a tool that reads the copied text
// itself has to.
inline std::size_t RunBarePipelineFromBytes(const VisitorText& visitors) {
  return RunBarePipeline(visitors, ToUtf16(visitors.text));
}

}  // namespace vt
