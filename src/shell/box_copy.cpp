#include "shell/box_copy.h"

#include <algorithm>
#include <iterator>

#include "shell/box_bytes.h"

namespace {

constexpr std::size_t kCheckpointSpacing = 64 * 1024;

// Appends a checkpoint about every kCheckpointSpacing of the bytes, which begin at `start`;
// none at their end.
void AddCheckpoints(BoxCopy::Checkpoints& checkpoints, std::string_view bytes, BoxCopy::Checkpoint start) {
  std::size_t unit = start.unit;
  for (std::size_t i = 0, next = kCheckpointSpacing; i < bytes.size();) {
    const std::size_t length = BoxCharacterLength(bytes.substr(i));
    unit += BoxCharacterUnits(length);
    i += length == 0 ? 1 : length;
    if (i >= next && i < bytes.size()) {
      checkpoints.push_back({start.position + static_cast<std::intptr_t>(i), unit});
      next = i + kCheckpointSpacing;
    }
  }
}

// The UTF-16 units of the bytes; none when their last character runs past their end.
std::optional<std::size_t> UnitsOf(std::string_view bytes) {
  std::size_t units = 0, i = 0;
  while (i < bytes.size()) {
    const std::size_t length = BoxCharacterLength(bytes.substr(i));
    units += BoxCharacterUnits(length);
    i += length == 0 ? 1 : length;
  }
  if (i != bytes.size()) return std::nullopt;
  return units;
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
  AddCheckpoints(checkpoints, bytes, {0, 0});
  return checkpoints;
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

std::optional<std::size_t> BoxCopy::Offset(std::intptr_t position) const {
  const Checkpoint& before = *std::prev(After(checkpoints_, position));
  const auto units = UnitsOf(readBytes_(before.position, position));
  if (!units) return std::nullopt;
  return before.unit + *units;
}

void BoxCopy::BeforeDelete(std::intptr_t position, std::intptr_t length) {
  deleteFrom_ = Offset(position);
  deleteUnits_ = deleteFrom_ ? UnitsOf(readBytes_(position, position + length)) : std::nullopt;
}

void BoxCopy::Deleted(std::intptr_t position, std::intptr_t length, std::intptr_t documentLength) {
  if (!deleteFrom_ || !deleteUnits_ || *deleteFrom_ + *deleteUnits_ > text_->size()) return ReadAgain(documentLength);
  Writable().erase(*deleteFrom_, *deleteUnits_);
  std::erase_if(checkpoints_,
                [&](const Checkpoint& c) { return c.position > position && c.position < position + length; });
  Shift(position, -length, -static_cast<std::ptrdiff_t>(*deleteUnits_));
}

void BoxCopy::Inserted(std::intptr_t position, std::string_view bytes, std::intptr_t documentLength) {
  const std::optional<std::size_t> unit = Offset(position);
  if (!unit || *unit > text_->size()) return ReadAgain(documentLength);
  const std::u16string inserted = BoxUnicode(bytes);
  Writable().insert(*unit, inserted);
  const auto length = static_cast<std::intptr_t>(bytes.size());
  Shift(position, length, static_cast<std::ptrdiff_t>(inserted.size()));
  Checkpoints within;
  AddCheckpoints(within, bytes, {position, *unit});
  checkpoints_.insert(After(checkpoints_, position), within.begin(), within.end());
}

void BoxCopy::Shift(std::intptr_t position, std::intptr_t bytes, std::ptrdiff_t units) {
  for (auto c = After(checkpoints_, position); c != checkpoints_.end(); ++c) {
    c->position += bytes;
    c->unit = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(c->unit) + units);
  }
}

void BoxCopy::ReadAgain(std::intptr_t documentLength) {
  const std::string_view bytes = readBytes_(0, documentLength);
  text_ = std::make_shared<std::u16string>(BoxUnicode(bytes));
  checkpoints_ = CheckpointsOf(bytes);
}
