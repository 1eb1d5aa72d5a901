#pragma once
// The calls the tracker makes into the analytics service's client library, which lives on the
// phone's native side: one native class, called by name.
namespace com::vettle::larkspurs::tapdb {

inline constexpr const char* kClientClass = "com.vettle.larkspurs.tapdb.TapDBClient";

// The client library's enumerations.
enum TGTUserType { TGTTypeAnonymous = 0, TGTTypeRegistered = 1 };
enum TGTUserSex { TGTSexMale = 0, TGTSexFemale = 1, TGTSexUnknown = 2 };

}  // namespace com::vettle::larkspurs::tapdb
