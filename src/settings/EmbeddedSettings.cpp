/*
 * Supplies the complete default settings as one tagged string, which the TFormatSettings
 * constructor wraps in a TSettingsInputString and reads section by section. The text has a single
 * root tag holding three header keys and then one tag per section, each holding its own keys.
 * Values are padded with blanks that the reader trims, booleans are spelled True and False, and
 * word lists are comma-separated. Every key that the section tables look for is present, so these
 * values win over the tables' absent-key fallbacks: SpacesPerTab reads as 12 although its fallback
 * is 2, and MaxVariance reads as 50 rather than 10.
 */
#include "settings/OxSetting.h"

namespace vc {

// The default settings, as one line of 4266 characters.
const std::string& EmbeddedDefaultSettings() {
  // The compiler joins these adjacent literals into one string, so a break that falls inside a tag
  // or a value does no harm. The function-local static is initialised once, on the first call, and
  // lives until program exit. One order in the text matters: the Replace section must come before
  // Uses. Uses holds a Replace key of its own, and the section search takes the first opening and
  // the first closing Replace tag in the root text.
  static const std::string text =
      "<RovaCodeFormatSettings><WriteVersion> 2.0 Beta 12 </WriteVersion><WriteDateTime> 38026.9050025231 <"
      "/WriteDateTime><Description> Default format settings file </Description><Obfuscate>  <Enabled> False"
      " </Enabled>  <Caps> 1 </Caps>  <RemoveComments> True </RemoveComments>  <RemoveWhiteSpace> True </Re"
      "moveWhiteSpace>  <RemoveIndent> True </RemoveIndent>  <RebreakLines> True </RebreakLines></Obfuscate"
      "><Clarify>  <OnceOffs> 0 </OnceOffs>  <Warnings> True </Warnings></Clarify><Indent>  <IndentationSpa"
      "ces> 2 </IndentationSpaces>  <FirstLevelIndent> 2 </FirstLevelIndent>  <HasFirstLevelIndent> False <"
      "/HasFirstLevelIndent>  <IndentGlobals> True </IndentGlobals>  <IndentClasses> True </IndentClasses> "
      " <IndentProcedures> True </IndentProcedures>  <KeepCommentsWithCodeInGlobals> True </KeepCommentsWit"
      "hCodeInGlobals>  <KeepCommentsWithCodeInProcs> True </KeepCommentsWithCodeInProcs>  <KeepCommentsWit"
      "hCodeInClassDef> True </KeepCommentsWithCodeInClassDef>  <IndentBeginEnd> False </IndentBeginEnd>  <"
      "IndentbeginEndSpaces> 1 </IndentbeginEndSpaces></Indent><Spaces>  <TabsToSpaces> True </TabsToSpaces"
      ">  <SpacesToTabs> False </SpacesToTabs>  <SpacesPerTab> 12 </SpacesPerTab>  <SpacesForTab> 2 </Space"
      "sForTab>  <FixSpacing> True </FixSpacing>  <SpaceBeforeClassHeritage> False </SpaceBeforeClassHerita"
      "ge>  <SpacesBeforeColonVar> 0 </SpacesBeforeColonVar>  <SpacesBeforeColonConst> 0 </SpacesBeforeColo"
      "nConst>  <SpacesBeforeColonParam> 0 </SpacesBeforeColonParam>  <SpacesBeforeColonFn> 0 </SpacesBefor"
      "eColonFn>  <SpacesBeforeColonClassVar> 0 </SpacesBeforeColonClassVar>  <SpacesBeforeColonRecordField"
      "> 0 </SpacesBeforeColonRecordField>  <SpacesBeforeColonCaseLabel> 0 </SpacesBeforeColonCaseLabel>  <"
      "SpacesBeforeColonLabel> 0 </SpacesBeforeColonLabel>  <MaxSpacesInCode> 2 </MaxSpacesInCode>  <UseMax"
      "SpacesInCode> True </UseMaxSpacesInCode></Spaces><Returns>  <WhenRebreakLines> 1 </WhenRebreakLines>"
      "  <MaxLineLength> 90 </MaxLineLength>  <NumReturnsAfterFinalEnd> 1 </NumReturnsAfterFinalEnd>  <Remo"
      "veBadReturns> True </RemoveBadReturns>  <AddGoodReturns> True </AddGoodReturns>  <UsesOnePerLine> Fa"
      "lse </UsesOnePerLine>  <RemoveExpressionReturns> False </RemoveExpressionReturns>  <RemoveVarReturns"
      "> True </RemoveVarReturns>  <NoReturnsInProperty> True </NoReturnsInProperty>  <RemoveProcedureDefRe"
      "turns> True </RemoveProcedureDefReturns>  <RemoveReturns> True </RemoveReturns>  <RemoveVarBlankLine"
      "s> True </RemoveVarBlankLines>  <RemoveProcHeaderBlankLines> True </RemoveProcHeaderBlankLines>  <Bl"
      "ock> 0 </Block>  <BlockBegin> 0 </BlockBegin>  <Label> 1 </Label>  <LabelBegin> 1 </LabelBegin>  <Ca"
      "seLabel> 1 </CaseLabel>  <CaseElse> 1 </CaseElse>  <EndElse> 0 </EndElse>  <ElseIf> 2 </ElseIf>  <Re"
      "turnChars> 0 </ReturnChars>  <RemoveConsecutiveBlankLines> True </RemoveConsecutiveBlankLines>  <Max"
      "ConsecutiveBlankLines> 4 </MaxConsecutiveBlankLines></Returns><Capitalisation>  <Enabled> True </Ena"
      "bled>  <ReservedWords> 1 </ReservedWords>  <Operators> 1 </Operators>  <Directives> 1 </Directives> "
      " <Constants> 1 </Constants>  <Types> 1 </Types> </Capitalisation><SpecificWordCaps>  <Enabled> True "
      "</Enabled>  <Words> ActivePage, AnsiCompareStr </Words></SpecificWordCaps><UnitNameCaps>  <Enabled> "
      "True </Enabled>  <Words> ActnColorMaps, ActnCtrls </Words></UnitNameCaps><PreProcessor>  <Enabled> T"
      "rue </Enabled>  <DefinedSymbols> VANTOREL10, MSWINDOWS </DefinedSymbols>  <DefinedOptions>  </Define"
      "dOptions></PreProcessor><Align>  <AlignAssign> True </AlignAssign>  <AlignConst> True </AlignConst> "
      " <AlignTypedef> True </AlignTypedef>  <AlignVars> True </AlignVars>  <AlignComment> True </AlignComm"
      "ent>  <InterfaceOnly> False </InterfaceOnly>  <MinColumn> 2 </MinColumn>  <MaxColumn> 60 </MaxColumn"
      ">  <MaxVariance> 50 </MaxVariance>  <MaxUnalignedStatements> 10 </MaxUnalignedStatements></Align><Re"
      "place>  <Enabled> False </Enabled>  <Words>  </Words></Replace><Uses>  <RemoveEnabled> False </Remov"
      "eEnabled>  <InsertInterfaceEnabled> False </InsertInterfaceEnabled>  <InsertImplementationEnabled> F"
      "alse </InsertImplementationEnabled>  <FindReplaceEnabled> False </FindReplaceEnabled>  <Remove>  </R"
      "emove>  <InsertInterface>  </InsertInterface>  <InsertImplementation>  </InsertImplementation>  <Fin"
      "d>  </Find>  <Replace>  </Replace></Uses></RovaCodeFormatSettings>";
  // Hands out a reference to the single instance. The TSettingsInputString constructor takes its
  // text by value, so each reader works on its own copy.
  return text;
}

}  // namespace vc
