#include "model/encoding.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "translation/translation.h"

namespace kviral {

namespace {

constexpr std::pair<EncodingKind, std::string_view> KindNames[] = {
    {EncodingKind::Binary, "binary"}, {EncodingKind::Gray, "gray"},
    {EncodingKind::OneHot, "onehot"}, {EncodingKind::Johnson, "johnson"},
    {EncodingKind::Custom, "custom"},
};

std::uint64_t lowBits(int width) {
  return width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
}

// A Johnson (twisted-ring) counter of width bits after steps shifts from 0:
// ones fill from the right, then zeros.
std::uint64_t johnsonCode(int step, int width) {
  if (step <= width) return lowBits(step);
  return lowBits(width) & ~lowBits(step - width);
}

}  // namespace

std::optional<EncodingKind> encodingKindNamed(std::string_view name) {
  for (const auto& [kind, text] : KindNames) {
    if (text == name && kind != EncodingKind::Custom) return kind;
  }
  return std::nullopt;
}

std::string_view encodingKindName(EncodingKind kind) {
  for (const auto& [each, text] : KindNames) {
    if (each == kind) return text;
  }
  return {};
}

int bitsFor(int count) {
  int bits = 1;
  while (bits < 63 && (std::int64_t{1} << bits) < count) ++bits;
  return bits;
}

std::optional<StateEncoding> builtInEncoding(EncodingKind kind, int states) {
  StateEncoding encoding;
  encoding.kind = kind;
  switch (kind) {
    case EncodingKind::Binary:
    case EncodingKind::Gray:
      encoding.width = bitsFor(states);
      break;
    case EncodingKind::OneHot:
      encoding.width = std::max(states, 1);
      break;
    case EncodingKind::Johnson:
      encoding.width = std::max((states + 1) / 2, 1);
      break;
    case EncodingKind::Custom:
      return std::nullopt;
  }
  if (encoding.width > MaxCodeWidth) return std::nullopt;
  for (int index = 0; index < states; ++index) {
    const auto n = static_cast<std::uint64_t>(index);
    switch (kind) {
      case EncodingKind::Binary:
        encoding.codes.push_back(n);
        break;
      case EncodingKind::Gray:
        encoding.codes.push_back(n ^ (n >> 1));
        break;
      case EncodingKind::OneHot:
        encoding.codes.push_back(std::uint64_t{1} << index);
        break;
      default:
        encoding.codes.push_back(johnsonCode(index, encoding.width));
        break;
    }
  }
  return encoding;
}

Result<StateEncoding> customEncoding(int states, int width, std::vector<std::uint64_t> codes) {
  if (width < 1 || width > MaxCodeWidth) {
    return Error{tr("ширина кода должна быть от 1 до %1 бит", {std::to_string(MaxCodeWidth)}), {}};
  }
  if (codes.size() != static_cast<std::size_t>(states)) {
    return Error{tr("нужно %1 кодов, по одному на состояние, а дано %2",
                    {std::to_string(states), std::to_string(codes.size())}),
                 {}};
  }
  std::unordered_map<std::uint64_t, int> owner;
  for (int state = 1; state <= states; ++state) {
    const std::uint64_t code = codes[static_cast<std::size_t>(state - 1)];
    if ((code & ~lowBits(width)) != 0) {
      return Error{tr("код состояния %1 не помещается в %2 бит",
                      {std::to_string(state), std::to_string(width)}),
                   {}};
    }
    const auto [found, fresh] = owner.emplace(code, state);
    if (!fresh) {
      return Error{
          tr("у состояний %1 и %2 один код %3",
             {std::to_string(found->second), std::to_string(state), codeText(code, width)}),
          {}};
    }
  }
  return StateEncoding{EncodingKind::Custom, width, std::move(codes)};
}

std::string codeText(std::uint64_t code, int width) {
  std::string text;
  for (int bit = width - 1; bit >= 0; --bit) text += ((code >> bit) & 1) != 0 ? '1' : '0';
  return text;
}

}  // namespace kviral
