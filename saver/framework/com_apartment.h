// COM for the calling thread, apartment-threaded, for as long as the object
// lives: a thread whose windows answer screen readers (WM_GETOBJECT) has it
// before the first window is made.
#pragma once

class ComApartment {
 public:
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  // Whether this object entered the apartment (and so leaves it again).
  bool entered() const { return entered_; }

 private:
  bool entered_ = false;
};
