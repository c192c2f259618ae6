#pragma once
// Key codes as every screen reads them: a plain key is its character code, an extended key is
// 255 + 256 x its scan code (low byte 255, scan code in the high byte).

namespace quord {

constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeyCtrlR = 18;
constexpr int kKeyCtrlS = 19;
constexpr int kKeyCtrlU = 21;
constexpr int kKeyEsc = 27;

constexpr int kScanHome = 71;
constexpr int kScanUp = 72;
constexpr int kScanPgUp = 73;
constexpr int kScanLeft = 75;
constexpr int kScanRight = 77;
constexpr int kScanEnd = 79;
constexpr int kScanDown = 80;
constexpr int kScanPgDn = 81;
constexpr int kScanDel = 83;
constexpr int kScanClose = 107;  // the window's close request
constexpr int kScanF12 = 134;

constexpr int ExtendedKey(int scan) {
  return 255 + 256 * scan;
}
constexpr bool IsExtendedKey(int key) {
  return key > 255 && (key & 255) == 255;
}
constexpr int ScanCodeOf(int key) {
  return key >> 8;
}

constexpr int kKeyHome = ExtendedKey(kScanHome);
constexpr int kKeyUp = ExtendedKey(kScanUp);
constexpr int kKeyPgUp = ExtendedKey(kScanPgUp);
constexpr int kKeyLeft = ExtendedKey(kScanLeft);
constexpr int kKeyRight = ExtendedKey(kScanRight);
constexpr int kKeyEnd = ExtendedKey(kScanEnd);
constexpr int kKeyDown = ExtendedKey(kScanDown);
constexpr int kKeyPgDn = ExtendedKey(kScanPgDn);
constexpr int kKeyDel = ExtendedKey(kScanDel);
constexpr int kKeyClose = ExtendedKey(kScanClose);
constexpr int kKeyF12 = ExtendedKey(kScanF12);

}  // namespace quord
