// The spacing group: the white space between tokens on a line. A process empties a white-space
// token or blanks a token; the next strip pass removes what became empty.
#pragma once

#include <string>

#include "process/OxBaseVisitor.h"

namespace vc {

class TMaxSpaces : public TSwitchableVisitor {
 public:
  TMaxSpaces();
  bool VisitActiveToken(TSourceToken* t) override;
  bool IsWanted() override;
  std::string MaxSpacesText;
};

class TNoSpaceAfter : public TSwitchableVisitor {
 public:
  TNoSpaceAfter() { SwitchCategories |= 0x8; }
  bool VisitActiveToken(TSourceToken* t) override;
  bool IsWanted() override;
  TSourceToken* PrevToken = nullptr;
};

class TNoSpaceBefore : public TSwitchableVisitor {
 public:
  TNoSpaceBefore() { SwitchCategories |= 0x8; }
  bool VisitActiveToken(TSourceToken* t) override;
  bool IsWanted() override;
};

class TSingleSpaceBefore : public TSwitchableVisitor {
 public:
  TSingleSpaceBefore() { SwitchCategories |= 0x4 | 0x8 | 0x20; }
  bool VisitActiveToken(TSourceToken* t) override;
  bool IsWanted() override;
};

class TSingleSpaceAfter : public TSwitchableVisitor {
 public:
  TSingleSpaceAfter() { SwitchCategories |= 0x4 | 0x8 | 0x20; }
  bool VisitActiveToken(TSourceToken* t) override;
  bool IsWanted() override;
};

class TSpaceBeforeColon : public TSwitchableVisitor {
 public:
  TSpaceBeforeColon() { SwitchCategories |= 0x4 | 0x8; }
  bool VisitActiveToken(TSourceToken* t) override;
  bool IsWanted() override;
};

class TRemoveSpaceAtLineEnd : public TSwitchableVisitor {
 public:
  TRemoveSpaceAtLineEnd() { SwitchCategories |= 0x8; }
  bool VisitActiveToken(TSourceToken* t) override;
  bool IsWanted() override;
};

}  // namespace vc
