#include "shell/box_copy.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "shell/box_bytes.h"

namespace vt {

namespace {

constexpr std::size_t kCheckpointSpacing = 64 * 1024;

// Appends a checkpoint about every kCheckpointSpacing of the bytes, which begin at `start`,
// `sinceLast` bytes after the checkpoint before them; none at their end.
void AppendCheckpoints(BoxCopy::Checkpoints& checkpoints, std::string_view bytes, BoxCopy::Checkpoint start,
                       std::size_t sinceLast = 0) {
  std::size_t unit = start.unit;
  for (std::size_t i = 0, next = kCheckpointSpacing - std::min(sinceLast, kCheckpointSpacing); i < bytes.size();) {
    const std::size_t length = BoxCharacterLength(bytes.substr(i));
    unit += BoxCharacterUnits(length);
    i += length == 0 ? 1 : length;
    if (i >= next && i < bytes.size()) {
      checkpoints.push_back({start.position + static_cast<std::intptr_t>(i), unit});
      next = i + kCheckpointSpacing;
    }
  }
}

template <class Checkpoints>
auto After(Checkpoints& checkpoints, std::intptr_t position) {
  return std::upper_bound(checkpoints.begin(), checkpoints.end(), position,
                          [](std::intptr_t p, const BoxCopy::Checkpoint& c) { return p < c.position; });
}

}  // namespace

BoxCopy::BoxCopy(ReadBytes readBytes) : readBytes_(std::move(readBytes)), text_(std::make_shared<std::u16string>()) {}

BoxCopy::Checkpoints BoxCopy::CheckpointsOf(std::string_view bytes) {
  Checkpoints checkpoints{{0, 0}};
  AppendCheckpoints(checkpoints, bytes, {0, 0});
  return checkpoints;
}

void BoxCopy::AddCheckpoints(Checkpoints& checkpoints, std::string_view bytes, Checkpoint start) {
  const std::intptr_t last = checkpoints.empty() ? 0 : checkpoints.back().position;
  AppendCheckpoints(checkpoints, bytes, start, static_cast<std::size_t>(start.position - last));
}

void BoxCopy::Reserve(std::size_t units) {
  std::u16string& text = Writable();
  const std::size_t needed = text.size() + units;
  if (needed <= text.capacity()) return;
  std::u16string grown;
  grown.reserve(WithRoomToGrow(needed));
  grown.assign(text);
  text.swap(grown);
}

void BoxCopy::Replace(std::u16string text, Checkpoints checkpoints) {
  text_ = std::make_shared<std::u16string>(std::move(text));
  checkpoints_ = std::move(checkpoints);
}

std::u16string& BoxCopy::Writable() {
  // A fetch may still match the text given out: the copy changes apart from it.
  if (text_.use_count() > 1) text_ = std::make_shared<std::u16string>(*text_);
  return *text_;
}

std::optional<BoxCopy::Units> BoxCopy::UnitsBetween(std::intptr_t from, std::intptr_t to,
                                                    std::intptr_t followedBy) const {
  // The bytes that follow are read first: reading a range may move Scintilla's gap, which
  // leaves an earlier range's view behind.
  const std::string after(readBytes_(followedBy, followedBy + 4));
  const std::string_view bytes = readBytes_(from, to);
  Units units;
  std::size_t i = 0;
  const auto count = [&](std::string_view rest, std::size_t at) {
    const std::size_t length = BoxCharacterLength(rest);
    units.count += BoxCharacterUnits(length);
    units.lastStart = from + static_cast<std::intptr_t>(at);
    return length == 0 ? 1 : length;
  };
  // A character starting four bytes or more before the end reads alike whatever follows.
  while (i + 4 <= bytes.size()) i += count(bytes.substr(i), i);
  const std::string tail = std::string(bytes.substr(i)) + after;
  std::size_t j = 0;
  while (i + j < bytes.size()) j += count(std::string_view(tail).substr(j), i + j);
  if (i + j != bytes.size()) return std::nullopt;
  return units;
}

std::optional<BoxCopy::Reading> BoxCopy::Read(std::intptr_t position, std::intptr_t followedBy) const {
  // From a checkpoint before the position, so that the character before it is read too.
  const Checkpoint& before = *std::prev(After(checkpoints_, std::max<std::intptr_t>(position - 1, 0)));
  const auto units = UnitsBetween(before.position, position, followedBy);
  if (!units) return std::nullopt;
  return Reading{before.unit + units->count, position == before.position ? position : units->lastStart};
}

std::optional<std::size_t> BoxCopy::Offset(std::intptr_t position) const {
  const auto reading = Read(position, position);
  if (!reading) return std::nullopt;
  return reading->unit;
}

void BoxCopy::BeforeDelete(std::intptr_t position, std::intptr_t length) {
  const auto deleted = UnitsBetween(position, position + length, position + length);
  deleteFrom_ = deleted ? Offset(position) : std::nullopt;
  deleteUnits_ = deleted ? deleted->count : 0;
}

void BoxCopy::Deleted(std::intptr_t position, std::intptr_t length) {
  // The characters on either side may read as one now.
  if (!deleteFrom_ || *deleteFrom_ + deleteUnits_ > text_->size() || !Offset(position)) return ReadAgain();
  Writable().erase(*deleteFrom_, deleteUnits_);
  std::erase_if(checkpoints_,
                [&](const Checkpoint& c) { return c.position > position && c.position < position + length; });
  Shift(position, -length, -static_cast<std::ptrdiff_t>(deleteUnits_));
}

void BoxCopy::Inserted(std::intptr_t position, std::string_view bytes) {
  const auto length = static_cast<std::intptr_t>(bytes.size());
  // Read as the document was before the insertion, and checked against it as it is now.
  const auto reading = Read(position, position + length);
  if (!reading || reading->unit > text_->size() || !Read(position, position) ||
      !UnitsBetween(position, position + length, position + length))
    return ReadAgain();
  const std::u16string unicode = BoxUnicode(bytes);
  Writable().insert(reading->unit, unicode);
  Shift(position, length, static_cast<std::ptrdiff_t>(unicode.size()));
  // Insertions one after another (a long paste's pieces) get checkpoints as one text would.
  const auto after = After(checkpoints_, position);
  Checkpoints within;
  AppendCheckpoints(within, bytes, {position, reading->unit},
                    static_cast<std::size_t>(position - std::prev(after)->position));
  checkpoints_.insert(after, within.begin(), within.end());
}

void BoxCopy::Shift(std::intptr_t position, std::intptr_t bytes, std::ptrdiff_t units) {
  for (auto c = After(checkpoints_, position); c != checkpoints_.end(); ++c) {
    c->position += bytes;
    c->unit = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(c->unit) + units);
  }
}

void BoxCopy::ReadAgain() {
  const std::string_view bytes = readBytes_(0, std::numeric_limits<std::intptr_t>::max());
  text_ = std::make_shared<std::u16string>(BoxUnicode(bytes));
  checkpoints_ = CheckpointsOf(bytes);
}

}  // namespace vt
