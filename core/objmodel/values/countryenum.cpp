#include "core/objmodel/values/countryenum.h"

#include <iterator>

#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/values/ztstringpool.h"

namespace {

// Indexed by enumerator number; the names are case-sensitive as written.
constexpr const wchar_t* kCountryNames[] = {
    L"NotSpecified", L"is", L"irish", L"az", L"af", L"usa", L"ae", L"dz",
    L"ar", L"aw", L"al", L"am", L"ao", L"ad", L"ye", L"uk",
    L"jewish", L"italian", L"iq", L"ir", L"indian", L"indonesian", L"ug", L"ukrainian",
    L"uz", L"uy", L"ec", L"eg", L"ee", L"et", L"er", L"sv",
    L"om", L"dutch", L"australian", L"austrian", L"kz", L"qa", L"canadian", L"cm",
    L"kh", L"cv", L"ga", L"gm", L"gh", L"gg", L"cy", L"cw",
    L"cu", L"kg", L"gn", L"gw", L"greek", L"kw", L"croatian", L"gt",
    L"gu", L"gl", L"ge", L"gd", L"ky", L"ke", L"cr", L"km",
    L"co", L"cg", L"cd", L"ci", L"saudiarabian", L"st", L"sm", L"zm",
    L"sl", L"sy", L"singapore", L"dj", L"gi", L"jm", L"zw", L"ch",
    L"swedish", L"spain", L"sr", L"lk", L"slovak", L"slovenian", L"sz", L"sd",
    L"sn", L"rs", L"sh", L"sc", L"so", L"th", L"tz", L"czech",
    L"td", L"tn", L"cl", L"danish", L"tt", L"turkish", L"tg", L"german",
    L"do", L"ng", L"na", L"ni", L"ne", L"new_zealand", L"np", L"norwegian",
    L"ht", L"hungarian", L"bs", L"bm", L"bb", L"bd", L"bh", L"pk",
    L"pa", L"py", L"fj", L"philippines", L"finnish", L"fo", L"french", L"brazilian",
    L"bulgarian", L"bf", L"bi", L"pr", L"vietnamese", L"bj", L"ve", L"by",
    L"be", L"pe", L"hn", L"ba", L"bw", L"bo", L"portuguese", L"polish",
    L"yt", L"mo", L"mk", L"mg", L"mw", L"ml", L"mt", L"mq",
    L"malaysia", L"mm", L"mexican", L"mz", L"mc", L"md", L"ma", L"mn",
    L"me", L"mu", L"jo", L"latvian", L"lithuanian", L"li", L"ly", L"lr",
    L"lu", L"rw", L"romanian", L"ls", L"lb", L"re", L"russian", L"china",
    L"cf", L"kp", L"sa", L"ss", L"taiwan", L"va", L"japanese", L"vi",
    L"gq", L"south_korea", L"hong_kong", L"ai", L"ag", L"vg", L"sx", L"vu",
    L"wf", L"ki", L"gy", L"sb", L"nc", L"dm", L"tc", L"pg",
    L"bz", L"as", L"fk", L"bn", L"gf", L"pf", L"mf", L"mp",
    L"fm", L"mr", L"ms", L"tl", L"tv", L"kn", L"bl", L"pm",
    L"vc", L"lc", L"pw", L"ck", L"to", L"je", L"ws", L"im",
    L"mh",
};
static_assert(std::size(kCountryNames) == kZTCountry_End);

}  // namespace

void FillCountryEnumeration(CZTEnumDefinition* definition) {
  if (!definition) return;
  if (definition->GetCount() == 0 || definition->GetAt(0)->number != kZTCountry_NotSpecified) {
    auto* first = new ZTEnumerator();
    InitEnumerator(*first, kZTCountry_NotSpecified,
                   CZTStringPool::Instance().Intern(kCountryNames[kZTCountry_NotSpecified]));
    definition->InsertSorted(first);
  }
  for (int32_t number = 1; number < kZTCountry_End; ++number)
    definition->AddEnumerator(number, kCountryNames[number]);
}
