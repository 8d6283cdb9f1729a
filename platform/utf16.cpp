#include "platform/utf16.h"

#include "encoding/utf16.h"

namespace lorvenna {

// wchar_t is 16 bits here: the system's text is the UTF-16 the portable
// conversion makes, one unit for one unit.
std::wstring a_utf16(const std::string& utf8) {
  const std::u16string u = utf8_a_utf16(utf8);
  return {u.begin(), u.end()};
}

std::string da_utf16(const std::wstring& utf16) {
  return utf16_a_utf8(std::u16string(utf16.begin(), utf16.end()));
}

std::string motivo_di_sistema(DWORD errore) {
  wchar_t* testo = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, errore, 0, reinterpret_cast<wchar_t*>(&testo), 0, nullptr);
  std::wstring motivo = n > 0 ? std::wstring(testo, n) : L"error " + std::to_wstring(errore);
  if (testo != nullptr) LocalFree(testo);
  while (!motivo.empty() && (motivo.back() == L'\n' || motivo.back() == L'\r' ||
                             motivo.back() == L'.' || motivo.back() == L' ')) {
    motivo.pop_back();
  }
  return da_utf16(motivo);
}

}  // namespace lorvenna
