/*
 * Loads small XML scenes and settings and checks what they build or which fault they report.
 * Expressions in braces are evaluated first by themselves, against a lookup that turns names into
 * text; the later tests use them inside scenes with templates, repeats and references. Load builds
 * a scene that is meant to work, while faulty text goes through a Content of its own, whose Check
 * gathers faults as text with file and line.
 */
#include "engine/data/expression.h"
#include "stage.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

using Data = Stage;

TEST(Expressions, FollowTheUsualRules) {
    // Each value is text, even the number 2, and unknown names throw. The name ship2 serves the
    // nested case: in x{ship{n}} the inner {n} becomes 2 first, and the finished name is then
    // looked up.
    const Lookup lookup = [](std::string_view name) -> std::string {
        return name == "list" ? "a b c" : name == "n" ? "2" : name == "ship2" ? "Hawk" : throw DataError("unknown");
    };
    // Subtraction groups from the left, 10 - 4 - 2 = 4, a negative zero prints as 0, list indexes
    // start at 0, so n - 1 picks b, and cos takes degrees.
    const std::pair<const char*, const char*> cases[] = {
        {"{1 + n * 3} {(1 + n) * 3}", "7 9"},
        {"{10 - 4 - n} {-n * 0}", "4 0"},
        {"{7 % n} {floor(7 / n)}", "1 3"},
        {"{n > 1 && n != 3 ? 'yes' : 'no'}", "yes"},
        {"{list[n - 1]}", "b"},
        {"x{ship{n}}", "xHawk"},
        {"{cos(90)} {max(n, 0.5)}", "0 2"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Substitute(text, lookup), expected) << text;
    // The list has three words, so index 3 is already past its end.
    for (const char* faulty : {"{n +}", "{n n}", "{1 / 0}", "{list[3]}", "{list + 1}", "{min(1)}", "{n"})
        EXPECT_THROW(Substitute(faulty, lookup), DataError) << faulty;
}

TEST_F(Data, TemplatesTakeParametersOverridesAndContents) {
    Load(R"(<let gap="3">
              <use template="row" count="2" name="Top" pos="0 5">
                <set at="Cell1:Probe" numbers="9"/><add to="Cell0"><object name="Added"/></add><object name="Filled"/>
              </use>
            </let>)",
         R"(<const id="table">4 5</const>
            <template id="row" count="?" first="1">
              <object name="Row">
                <repeat var="i" count="{count}">
                  <object name="Cell{i}" pos="{first + i * gap} 0"><Probe numbers="{table}"/></object>
                </repeat>
                <if test="{count > 2}"><object name="Long"/></if>
                <object name="Holder"><slot/></object>
              </object>
            </template>)");
    // The step comes from the surrounding let and the start from the template's own default: 1 + 1
    // * 3 = 4, and the 5 comes from where Top is placed.
    EXPECT_EQ(Get("Top/Cell1").position(), Vec3(4, 5, 0));
    EXPECT_THAT(ProbeOn("Cell0").numbers, ElementsAre(4, 5));
    // The set reaches one cell alone; Cell0 keeps the numbers of the shared constant.
    EXPECT_THAT(ProbeOn("Cell1").numbers, ElementsAre(9));
    // Contents with an add go to the object it names, and the remaining ones to the slot.
    EXPECT_TRUE(Get("Cell0").Find("Added") && Get("Holder").Find("Filled"));
    // The count passed in is 2, so the test for more than 2 leaves this object out.
    EXPECT_EQ(Get("Top").Find("Long"), nullptr);
}

TEST_F(Data, ReferencesFindTheNearestMatch) {
    Load(R"(<repeat var="card" in="A B">
              <object name="Card{card}"><object name="Lock"/><object name="Use{card}"><Probe other="Lock"/></object></object>
            </repeat>
            <object name="All"><Probe others="Card*/Lock - ." call="UseB:Probe.Ping; CardA:Hide"/></object>)");
    // Both cards hold a Lock, and the one within the same card is nearer.
    EXPECT_EQ(ProbeOn("UseB").other.get(), &Get("CardB/Lock"));
    // The wildcard yields its matches in scene order, a dash gives an empty reference and a dot
    // the object itself.
    EXPECT_THAT(ProbeOn("All").others,
                ElementsAre(Ref(Get("CardA/Lock")), Ref(Get("CardB/Lock")), Ref<Object>(), Ref(Get("All"))));
    ProbeOn("All").call.Run();
    EXPECT_THAT(Notices("ping"), ElementsAre("UseB.ping"));
    EXPECT_FALSE(Get("CardA").active());
}

TEST_F(Data, EachFaultNamesItsFileAndLine) {
    // Cases that begin by closing the scene put their fault directly under the root, and end with
    // a scene left open for the closing tags added below. The faulty constant and the templates
    // without a user show that definitions are checked even when nothing refers to them.
    const std::pair<const char*, const char*> cases[] = {
        {"<object colour='red'/>", "no such attribute"},
        {"<object pos='1 up'/>", "'up' is not a number"},
        {"<object layer='moon'/>", "'moon'"},
        {"<object><Rocket/></object>", "<Rocket> is no component"},
        {"<object><Probe speed='1'/></object>", "no attribute speed"},
        {"<object><Probe><wave/></Probe></object>", "cannot hold <wave>"},
        {"<object><BoxCollider/></object>", "needs the attribute size"},
        {"<object><Probe other='Nobody'/></object>", "no 'Nobody'"},
        {"<object><Probe other='Twin'/><object name='Twin'/><object name='Twin'/></object>", "another as near"},
        {"<object><Probe call='Probe.Pong'/></object>", "no 'Probe.Pong'"},
        {"<object name='{unknown}'/>", "'unknown' is no parameter"},
        {"<use template='missing'/>", "no template 'missing'"},
        {"</scene><template id='loop'><use template='loop'/></template><scene name='Loop'><use template='loop'/>",
         "without end"},
        {"<object name='cut", "attribute"},
        {"<object name='Two words'/>", "no blanks"},
        {"<object><Canvas/></object>", "'ui' is not among"},
        {"<object><CircleCollider radius='-1'/></object>", "negative"},
        {"<repeat var='i' count='2000000000'/>", "more than"},
        {"<repeat var='i' count='2' in='a b'/>", "either"},
        {"<if test='1'>object/></if>", "cannot hold text"},
        {"</scene><scene name='Other' colour='red'>", "no such attribute"},
        {"</scene><scene name='Other' pos='{typo}'>", "'typo' is no parameter"},
        {"</scene><const id='a' value='1'/><scene name='Other'>", "no attribute value"},
        {"</scene><const id='a'><object/></const><scene name='Other'>", "cannot hold <object>"},
        {"</scene><const id='unused'>{1 +}</const><scene name='Other'>", "a value is missing"},
        {"</scene><template id='t'>object/></template><scene name='Other'>", "cannot hold text"},
        {"</scene></data><data><scene name='Lost'>", "second root"},
    };
    for (const auto& [xml, complaint] : cases) {
        // A new Content for each case keeps one case's faults out of the next.
        Content faulty;
        faulty.Add("bad.xml", std::string("<data>\n<scene name='Bad'>\n") + xml + "</scene></data>");
        faulty.Check();
        // Demands exactly one fault, so a mistake must not set off follow-up complaints.
        EXPECT_THAT(faulty.faults(), ElementsAre(AllOf(StartsWith("bad.xml:3: "), HasSubstr(complaint)))) << xml;
    }
    // These faults are intended, so the fixture's error list is emptied of whatever they left
    // there.
    errors.clear();
}

TEST_F(Data, FaultsInTheSettingsAreReportedToo) {
    const std::pair<const char*, const char*> cases[] = {
        {"<appID>x</appID>", "<appID> is no setting"},
        {"<appId kind='store'>x</appId>", "no attribute kind"},
        {"<appId><id/></appId>", "cannot hold <id>"},
        {"<appId>x</appId><appId>y</appId>", "given twice"},
        {"<scenes>Nowhere</scenes>", "no scene 'Nowhere'"},
        {"<profileNotice>nothing</profileNotice>", "no template 'nothing'"},
    };
    for (const auto& [xml, complaint] : cases) {
        Content faulty;
        faulty.Add("settings.xml", std::string("<settings>\n") + xml + "</settings>");
        faulty.Check();
        EXPECT_THAT(faulty.faults(), ElementsAre(AllOf(StartsWith("settings.xml:2: "), HasSubstr(complaint)))) << xml;
    }
    errors.clear();
}

}  // namespace
