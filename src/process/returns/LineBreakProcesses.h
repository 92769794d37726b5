// The line-break group: where lines end. No process deletes a line break: it blanks it, and the
// next strip pass removes it. New line breaks are CR LF tokens.
#pragma once

#include "process/OxBaseVisitor.h"

namespace vc {

class TReturnChars : public TSwitchableVisitor {
 public:
  bool VisitActiveToken(TSourceToken* t) override;
  bool IsWanted() override;
};

class TRemoveBlankLinesAfterResTargetComma : public TSwitchableVisitor {
 public:
  TRemoveBlankLinesAfterResTargetComma() { SwitchCategories |= 0x20; }
  bool VisitActiveToken(TSourceToken* t) override;
};

class TRemoveBlankLinesAfterSelectClause : public TSwitchableVisitor {
 public:
  TRemoveBlankLinesAfterSelectClause() { SwitchCategories |= 0x20; }
  bool VisitActiveToken(TSourceToken* t) override;
};

class TRemoveBlankLineBeforeSelectClause : public TSwitchableVisitor {
 public:
  bool VisitActiveToken(TSourceToken* t) override;
};

class TNoReturnAfter : public TSwitchableVisitor {
 public:
  TNoReturnAfter() { SwitchCategories |= 0x20; }
  bool VisitActiveToken(TSourceToken* t) override;
  bool IsWanted() override;
  TSourceToken* PrevToken = nullptr;

 private:
  bool NoReturnAllowedAfter(TSourceToken* p);
};

class TNoReturnBefore : public TSwitchableVisitor {
 public:
  TNoReturnBefore() { SwitchCategories |= 0x20; }
  bool VisitActiveToken(TSourceToken* t) override;
  bool IsWanted() override;
};

class TRemoveConsecutiveReturns : public TSwitchableVisitor {
 public:
  TRemoveConsecutiveReturns() { SwitchCategories |= 0x20; }
  bool VisitActiveToken(TSourceToken* t) override;
  bool IsWanted() override;
};

class TReturnBefore : public TSwitchableVisitor {
 public:
  TReturnBefore() { SwitchCategories |= 0x10; }
  void ObserveToken(TSourceToken* t) override;
  bool VisitActiveToken(TSourceToken* t) override;
  bool IsWanted() override;
  int ReturnRun = 0;
  int ReturnsBefore = 0;
};

class TReturnAfter : public TSwitchableVisitor {
 public:
  TReturnAfter() { SwitchCategories |= 0x10; }
  bool VisitActiveToken(TSourceToken* t) override;
  bool IsWanted() override;
};

}  // namespace vc
