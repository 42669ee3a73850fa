/*
 * Checks that a rendered file is structurally whole for its format without decoding any image.
 * checkPicture picks one walker per format, and each walker returns a broken error at the first
 * defect it finds. The PNG and JPEG walkers go record by record and check bounds before every
 * read. The PDF check looks only at the file's two ends. SVG goes through Qt's XML reader, read to
 * the end.
 */
#include "graphs/picture_check.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <array>
#include <cstdint>
#include <string>

#include "translation/translation.h"

namespace kviral {
namespace {

// Message and detail carry the same text, so the renderer, which shows the detail as the reason,
// still gets it.
Error broken(const std::string& why) {
  return {why, why};
}

// The caller must make sure at + 4 does not pass the end. Example: bytes 00 00 01 0A read as 266.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::uint32_t crc32(std::string_view bytes) {
  // The table is built once, on the first call, by running each byte value through eight
  // shift-and-xor steps. The loop below then folds in one byte per step.
  static const std::array<std::uint32_t, 256> Table = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  // The checksum starts from all ones and is inverted at the end, which is the form the CRC stored
  // in PNG chunks takes.
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char byte : bytes) c = Table[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

Result<void> checkPng(std::string_view bytes) {
  constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
  if (bytes.substr(0, Signature.size()) != Signature) return broken(tr("нет подписи PNG"));
  std::size_t at = Signature.size();
  bool first = true;
  while (true) {
    // A chunk is 4 length bytes, 4 type bytes, the data and 4 CRC bytes, so 12 is the least it can
    // take. Comparing by subtraction keeps at + length from overflowing.
    if (bytes.size() - at < 12) return broken(tr("рисунок PNG оборван"));
    const std::uint32_t length = bigEndian32(bytes, at);
    // Example: at 8 in a 33-byte file leaves 25 bytes, so length may be at most 13.
    if (length > bytes.size() - at - 12) return broken(tr("рисунок PNG оборван"));
    const std::string_view type = bytes.substr(at + 4, 4);
    if (first && type != "IHDR") return broken(tr("рисунок PNG начинается не с IHDR"));
    first = false;
    // The CRC covers the type and the data but not the length field.
    if (crc32(bytes.substr(at + 4, 4 + length)) != bigEndian32(bytes, at + 8 + length))
      return broken(tr("неверная контрольная сумма в рисунке PNG"));
    at += 12 + std::size_t(length);
    // IEND ends the walk only after its own CRC has passed and at has moved past it.
    if (type == "IEND") break;
  }
  if (at != bytes.size()) return broken(tr("лишние данные после конца рисунка PNG"));
  return {};
}

Result<void> checkJpeg(std::string_view bytes) {
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // The file needs at least four bytes and must open with the start-of-image marker FF D8.
  if (bytes.size() < 4 || byteAt(0) != 0xFF || byteAt(1) != 0xD8)
    return broken(tr("нет начала JPEG"));
  std::size_t at = 2;
  bool frame = false;
  bool scan = false;
  while (at < bytes.size()) {
    if (byteAt(at) != 0xFF) return broken(tr("испорченный маркер в рисунке JPEG"));
    while (at < bytes.size() && byteAt(at) == 0xFF) ++at;  // fill bytes
    // A file that ends in fill bytes has no end marker and falls through to the truncation error.
    if (at >= bytes.size()) break;
    const unsigned char marker = byteAt(at++);
    // The end marker counts as success only after both a frame header and a scan have been seen.
    if (marker == 0xD9) {
      if (!frame || !scan) return broken(tr("в рисунке JPEG нет изображения"));
      return {};
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (bytes.size() - at < 2) break;
    // The segment length is big-endian and counts its own two bytes, so 2 is its least value, and
    // at + length may reach exactly the end.
    const std::size_t length = (std::size_t(byteAt(at)) << 8) | byteAt(at + 1);
    if (length < 2 || length > bytes.size() - at) break;
    at += length;
    // Markers C0 to CF count as a frame, except the three codes excluded here.
    if ((marker >= 0xC0 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
      frame = true;
    if (marker != 0xDA) continue;
    scan = true;
    // The entropy-coded data runs to the next marker other than a stuffed
    // zero or a restart.
    while (at + 1 < bytes.size()) {
      // FF 00 is a stuffed data byte and FF D0 to D7 are restarts. Any other FF pair stops the
      // loop with at on its FF, which the outer loop then reads as the next marker.
      if (byteAt(at) == 0xFF && byteAt(at + 1) != 0x00 &&
          !(byteAt(at + 1) >= 0xD0 && byteAt(at + 1) <= 0xD7))
        break;
      ++at;
    }
    // If the scan data runs to the last byte without a marker, the end marker is missing.
    if (at + 1 >= bytes.size()) break;
  }
  // Every break above ends here.
  return broken(tr("рисунок JPEG оборван"));
}

Result<void> checkPdf(std::string_view bytes) {
  if (bytes.substr(0, 5) != "%PDF-") return broken(tr("нет заголовка PDF"));
  std::size_t end = bytes.size();
  // Trailing newlines, carriage returns and spaces are skipped before looking for %%EOF; tabs are
  // not.
  while (end > 0 && (bytes[end - 1] == '\n' || bytes[end - 1] == '\r' || bytes[end - 1] == ' '))
    --end;
  constexpr std::string_view Closing = "%%EOF";
  if (end < Closing.size() || bytes.substr(end - Closing.size(), Closing.size()) != Closing)
    return broken(tr("документ PDF оборван"));
  return {};
}

Result<void> checkSvg(std::string_view bytes) {
  // fromRawData does not copy, so the reader reads the caller's bytes in place for the life of
  // this call.
  QXmlStreamReader reader(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
  bool root = false;
  while (!reader.atEnd()) {
    reader.readNext();
    // Only the first start element is tested. The loop still reads to the end, so that a cut-off
    // document shows up as a reader error.
    if (reader.isStartElement() && !root) {
      if (reader.name() != QLatin1String("svg")) return broken(tr("рисунок не в формате SVG"));
      root = true;
    }
  }
  if (reader.hasError()) {
    return broken(tr("рисунок SVG оборван или испорчен: %1", {reader.errorString().toStdString()}));
  }
  // A document with no element at all reads without error but has no root.
  if (!root) return broken(tr("рисунок не в формате SVG"));
  return {};
}

}  // namespace

Result<void> checkPicture(FileFormat format, std::string_view bytes) {
  switch (format) {
    case FileFormat::Svg:
      return checkSvg(bytes);
    case FileFormat::Png:
      return checkPng(bytes);
    case FileFormat::Pdf:
      return checkPdf(bytes);
    case FileFormat::Jpeg:
      return checkJpeg(bytes);
    // Any format without a walker falls out of the switch to the unknown-format error.
    default:
      break;
  }
  return broken(tr("неизвестный формат рисунка"));
}

}  // namespace kviral
