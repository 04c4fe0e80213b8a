// The toolkit's reference-counted base: the count starts at 1, retain adds
// one, release removes one and deletes the object when none is left.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

namespace VSTGUI {

class CBaseObject {
 public:
  CBaseObject() = default;
  CBaseObject(const CBaseObject&) = delete;
  CBaseObject& operator=(const CBaseObject&) = delete;

  // Virtual operations in the order of their slots.
  virtual ~CBaseObject() = default;
  virtual void release();
  virtual void retain() { ++nbReference; }
  // A message from another object; answers 0 unless a subclass knows it.
  virtual int32_t notify(CBaseObject* sender, const char* message);

  int32_t getNbReference() const { return nbReference; }

 private:
  int32_t nbReference = 1;
};

}  // namespace VSTGUI
