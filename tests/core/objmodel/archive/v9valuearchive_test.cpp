// The structured kinds 13-17, 22 and 45 travel through CZTValue's archive form.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/objmodel/root/controlbarinfo.h"
#include "core/objmodel/definitions/ztgroupingexpression.h"
#include "core/objmodel/v9/zthalfwayprocessv9.h"
#include "core/objmodel/v9/ztlotrelv9.h"
#include "core/objmodel/v9/ztresbuffertimev9.h"
#include "core/objmodel/v9/ztreslockv9.h"
#include "core/objmodel/v9/ztresultv9.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/archive.h"

namespace {

template <typename Record, typename... Args>
CZTValueRecord* Parsed(const wchar_t* text, Args... args)
{
    auto* record = new Record();
    const wchar_t* cursor = text;
    record->ParseText(&cursor, L";", nullptr, args...);
    return record;
}

TEST(StructuredValueArchive, RecordsRoundTripThroughTheValue)
{
    auto* bar = new ControlBarInfo();
    bar->F = 0.25f;
    bar->T1 = L"Bar";
    const struct {
        TValueType kind;
        CZTValueRecord* record;
        std::function<std::wstring(const CZTValueRecord*)> text;
    } cases[] = {
        {kValueTypeResLockV9, Parsed<CZTResLockV9>(L"PS;30%P", 0, 0xffffu),
         [](const CZTValueRecord* r) { return static_cast<const CZTResLockV9*>(r)->GetText(0); }},
        {kValueTypeResBufferTime, Parsed<CZTResBufferTimeV9>(L"1H/m$G", 0),
         [](const CZTValueRecord* r) { return static_cast<const CZTResBufferTimeV9*>(r)->GetText(0); }},
        {kValueTypeOrderRel, Parsed<CZTLotRelV9>(L"O2,P3,4"),
         [](const CZTValueRecord* r) { return static_cast<const CZTLotRelV9*>(r)->GetText(); }},
        {kValueTypeHalfwayProcess, Parsed<CZTHalfwayProcessV9>(L"I=A,Q=2", 0),
         [](const CZTValueRecord* r) { return static_cast<const CZTHalfwayProcessV9*>(r)->GetText(0); }},
        {kValueTypeOrderResultV9, Parsed<CZTResultV9>(L"P1,C,3,M", 0),
         [](const CZTValueRecord* r) { return static_cast<const CZTResultV9*>(r)->GetText(0); }},
        {kValueTypeGroupingExpression, Parsed<CZTGroupingExpression>(L"ME.A,e,s,b"),
         [](const CZTValueRecord* r) { return static_cast<const CZTGroupingExpression*>(r)->GetText(); }},
        {kValueTypeControlBarInfo, bar,
         [](const CZTValueRecord* r) {
             const auto* b = static_cast<const ControlBarInfo*>(r);
             return b->T1 + L"|" + FormatControlBarFloat(b->F);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const std::wstring expected = c.text(c.record);
        CZTValue value;
        value.SetRecord(c.kind, c.record);
        zt::CArchive out(zt::CArchive::store);
        value.WriteToArchive(out, 0, nullptr);
        zt::CArchive in(zt::CArchive::load, out.TakeBytes());
        CZTValue loaded;
        loaded.ReadFromArchive(in, 0, nullptr);
        ASSERT_EQ(loaded.GetType(), c.kind);
        ASSERT_NE(loaded.GetRecord(), nullptr);
        EXPECT_EQ(c.text(loaded.GetRecord()), expected);
    }
}

}  // namespace
