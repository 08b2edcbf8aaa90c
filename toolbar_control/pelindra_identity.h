#pragma once

#include <QUuid>

// The identities of the control library Pelindra and of its one control class MyToolBar, as the
// library registers them and the viewers create the control.
namespace pelindra {

// The type library "Pelindra", version 2.0.
inline constexpr QUuid kTypeLibraryId { 0x3e0b4b16, 0x7301, 0x46ab, 0xa3, 0x4c, 0x85, 0x8d, 0x6b, 0xfa, 0x6d,
    0x9f };
inline constexpr char kTypeLibraryName[] = "Pelindra";
inline constexpr char kTypeLibraryVersion[] = "2.0";

// _MyToolBar, the control's default interface, version 1.0.
inline constexpr QUuid kMyToolBarInterfaceId { 0x91186f8e, 0xf020, 0x4558, 0xaa, 0xfc, 0x7a, 0xed, 0xec, 0x49,
    0x21, 0xa4 };
// __MyToolBar, the control's event interface, version 1.0: ButtonClick(ButtonKey), dispatch id 1.
inline constexpr QUuid kMyToolBarEventsId { 0x2edfea44, 0xe7a1, 0x470c, 0x8f, 0x50, 0xe3, 0x76, 0xd1, 0x56,
    0xfe, 0x99 };
// The control class MyToolBar, version 1.0.
inline constexpr QUuid kMyToolBarClassId { 0x4e034b3c, 0xc845, 0x41e0, 0x97, 0x1c, 0x37, 0x5c, 0xe4, 0x36,
    0xf3, 0xcb };

inline constexpr char kMyToolBarProgId[] = "Pelindra.MyToolBar";
// The library's file name in the program folder.
inline constexpr char kLibraryFileName[] = "libPelindra.so";

} // namespace pelindra
