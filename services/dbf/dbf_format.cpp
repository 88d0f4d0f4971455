#include "dbf_format.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "case_folding.h"
#include "code_page.h"
#include "dbf_messages.h"
#include "error.h"

namespace tv::dbf {
namespace {

struct LanguageDriver {
  unsigned char id;
  int codePage;
};

// Language driver byte to code page, as dBase, FoxPro and the Borland engine
// use them. Multi-byte Asian code pages are not listed: their texts are taken
// as they are.
constexpr LanguageDriver kLanguageDrivers[] = {
    {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x08, 865},  {0x09, 437}, {0x0A, 850},
    {0x0B, 437},  {0x0D, 437},  {0x0E, 850},  {0x0F, 437},  {0x10, 850}, {0x11, 437},
    {0x12, 850},  {0x14, 850},  {0x15, 437},  {0x16, 850},  {0x17, 865}, {0x18, 437},
    {0x19, 437},  {0x1A, 850},  {0x1B, 437},  {0x1C, 863},  {0x1D, 850}, {0x1F, 852},
    {0x22, 852},  {0x23, 852},  {0x24, 860},  {0x25, 850},  {0x26, 866}, {0x37, 850},
    {0x40, 852},  {0x57, 1252}, {0x58, 1252}, {0x59, 1252}, {0x64, 852}, {0x65, 866},
    {0x66, 865},  {0x67, 861},  {0x6A, 737},  {0x6B, 857},  {0x6C, 863}, {0xC8, 1250},
    {0xC9, 1251}, {0xCA, 1254}, {0xCB, 1253}, {0xCC, 1257},
};

// dBase 7 names its language driver; the name's start tells the code page.
int CodePageOfDriverName(std::string_view name) {
  if (name.starts_with("DBWIN") ||
      (name.starts_with("FOX") && name.find("WIN") != std::string_view::npos))
    return 1252;
  for (const int page : {437, 850, 852, 865, 866, 860, 861, 863}) {
    if (name.find(std::to_string(page)) != std::string_view::npos) return page;
  }
  return 0;
}

int UsableCodePage(int page) {
  if (page == 0) return 1252;
  try {
    CodePage::Get(page);
    return page;
  } catch (const Error&) {
    return 1252;
  }
}

bool IsFoxPro(unsigned char version) {
  return version == 0x30 || version == 0x31 || version == 0x32;
}

Storage StorageOf(char type, unsigned char version) {
  // The type letters of each storage, but for I and B, whose storage depends
  // on the version.
  static constexpr std::pair<std::string_view, Storage> kLetters[] = {
      {"CV", Storage::Text},    {"NF", Storage::Number},     {"L", Storage::Logical},
      {"D", Storage::Date},     {"+", Storage::IntDbase7},   {"O", Storage::DoubleDbase7},
      {"Y", Storage::Currency}, {"T", Storage::DateTimeFox}, {"@", Storage::DateTimeDbase7},
      {"MGPWQ", Storage::Memo},
  };
  if (type == 'I') return IsDbase7(version) ? Storage::IntDbase7 : Storage::IntLittle;
  if (type == 'B') return IsFoxPro(version) ? Storage::DoubleLittle : Storage::Memo;
  for (const auto& [letters, storage] : kLetters) {
    if (letters.find(type) != std::string_view::npos) return storage;
  }
  return Storage::Text;
}

// The fixed sizes of binary field types; 0 for types of any length.
std::uint32_t FixedLength(Storage storage) {
  switch (storage) {
    case Storage::IntLittle:
    case Storage::IntDbase7:
      return 4;
    case Storage::DoubleLittle:
    case Storage::DoubleDbase7:
    case Storage::Currency:
    case Storage::DateTimeFox:
    case Storage::DateTimeDbase7:
      return 8;
    default:
      return 0;
  }
}

// The column of each field type of the tables created here.
struct Column {
  unsigned char type;
  int length, decimals;
};
Column ColumnOf(const FieldDef& def) {
  switch (def.type) {
    case FieldType::Character:
      return {'C', def.width, 0};
    case FieldType::Logical:
      return {'L', 1, 0};
    case FieldType::Integer:
      return {'N', 11, 0};
    case FieldType::Float:
      return {'N', 20, 4};
  }
  return {'C', 0, 0};
}

// A field descriptor read: its name without padding, and its column.
FieldLayout ReadDescriptor(const unsigned char* d, const DescriptorForm& form,
                           unsigned char version) {
  std::string name(reinterpret_cast<const char*>(d), form.nameSize);
  name.resize(std::min(name.find('\0'), name.size()));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  FieldLayout field;
  field.name = name;
  field.type = UpperAscii(static_cast<char>(d[form.typeAt]));
  field.storage = StorageOf(field.type, version);
  field.length = d[form.lengthAt];
  field.decimals = d[form.decimalsAt];
  if (field.type == 'C' && !IsDbase7(version)) {
    field.length += static_cast<std::uint32_t>(field.decimals) << 8;
    field.decimals = 0;
  }
  field.offset = 0;
  return field;
}

// The code page of the header's language driver (by name in dBase 7).
int CodePageOf(const unsigned char* h, unsigned char version) {
  int page = 0;
  if (IsDbase7(version)) {
    page = CodePageOfDriverName(
        std::string_view(reinterpret_cast<const char*>(h + kDriverNameAt), kDriverNameSize));
  }
  if (page == 0) {
    for (const auto& driver : kLanguageDrivers) {
      if (driver.id == h[kLanguageDriverAt]) page = driver.codePage;
    }
  }
  return UsableCodePage(page);
}

}  // namespace

std::uint32_t HeaderLength(const unsigned char* first12) {
  return Get16(first12 + kHeaderLengthAt);
}

Layout ParseHeader(const std::vector<unsigned char>& bytes, std::uint64_t fileSize,
                   const std::string& file) {
  if (fileSize < kHeaderPrefix || bytes.size() < kHeaderPrefix) {
    FailDamaged(file, Damage::TooShort);
  }
  const unsigned char* h = bytes.data();
  Layout layout{};
  layout.version = h[kVersionAt];
  layout.rowCount = Get32(h + kRowCountAt);
  layout.headerLength = Get16(h + kHeaderLengthAt);
  layout.rowLength = Get16(h + kRowLengthAt);
  const DescriptorForm& form = IsDbase7(layout.version) ? kDescriptorDbase7 : kDescriptor;
  if (layout.headerLength < form.first + 1 || layout.headerLength > bytes.size() ||
      layout.headerLength > fileSize) {
    FailDamaged(file, Damage::HeaderLength);
  }
  if (layout.rowLength < 1) FailDamaged(file, Damage::RowLength);

  std::uint32_t offset = 0;
  for (std::size_t at = form.first;
       at + form.size <= layout.headerLength && h[at] != kHeaderTerminator; at += form.size) {
    FieldLayout field = ReadDescriptor(h + at, form, layout.version);
    field.offset = offset;
    const std::uint32_t fixed = FixedLength(field.storage);
    if (field.length == 0 || (fixed != 0 && field.length != fixed)) {
      FailDamaged(file, Damage::FieldLength, {field.name});
    }
    offset += field.length;
    layout.fields.push_back(std::move(field));
  }
  if (offset + 1 > layout.rowLength) FailDamaged(file, Damage::FieldsDoNotFit);
  const std::uint64_t needed =
      layout.headerLength + static_cast<std::uint64_t>(layout.rowCount) * layout.rowLength;
  if (needed > fileSize) {
    FailDamaged(file, Damage::FewerRows, {std::to_string(layout.rowCount)});
  }
  layout.codePage = CodePageOf(h, layout.version);
  return layout;
}

std::vector<unsigned char> NewTableHeader(const std::vector<FieldDef>& fields,
                                          const platform::LocalTime& today) {
  const std::size_t headerLength = kHeaderPrefix + kDescriptor.size * fields.size() + 1;
  std::vector<unsigned char> header(headerLength + 1, 0);
  std::set<std::string> names;
  int rowLength = 1;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldDef& def = fields[i];
    const Column column = ColumnOf(def);
    if (def.name.empty() || def.name.size() > 10 || !names.insert(UpperAscii(def.name)).second ||
        column.length < 1 || column.length > 254) {
      throw std::invalid_argument("bad field definition: " + def.name);
    }
    unsigned char* d = header.data() + kDescriptor.first + kDescriptor.size * i;
    std::memcpy(d, def.name.data(), def.name.size());
    d[kDescriptor.typeAt] = column.type;
    d[kDescriptor.lengthAt] = static_cast<unsigned char>(column.length);
    d[kDescriptor.decimalsAt] = static_cast<unsigned char>(column.decimals);
    rowLength += column.length;
  }
  if (fields.empty() || headerLength > 0xFFFF || rowLength > 0xFFFF) {
    throw std::invalid_argument("bad field list");
  }
  header[kVersionAt] = kCreatedVersion;
  header[kDateAt] = static_cast<unsigned char>(today.year - 1900);
  header[kDateAt + 1] = static_cast<unsigned char>(today.month);
  header[kDateAt + 2] = static_cast<unsigned char>(today.day);
  Put16(&header[kHeaderLengthAt], static_cast<std::uint16_t>(headerLength));
  Put16(&header[kRowLengthAt], static_cast<std::uint16_t>(rowLength));
  header[kLanguageDriverAt] = kCreatedLanguageDriver;
  header[headerLength - 1] = kHeaderTerminator;
  header[headerLength] = kEndOfFile;
  return header;
}

}  // namespace tv::dbf
