// The test CD drive (cd_drive.dll, an MCI driver) installed in a folder of
// its own and registered as the device "cdaudio" while this object lives:
// the test puts a disc in, moves the drive's clock and reads the drive's log
// of every request it received.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// One request the drive received, as it logged it.
struct DriveRequest {
  double time = 0;     // milliseconds on the performance counter (MillisecondsNow)
  std::string text;    // "status current track", "play from 03:00:00:00", ...
  std::string answer;  // "ok", "error 282", or the value answered
  std::string state;   // after the request: "<mode> <track> <tt:mm:ss:ff> @<clock>"
};

// What a drive does once it has played to the end of the disc.
enum class AtDiscEnd { KeepsPosition, GoesBackToStart };

class TestCdDrive {
 public:
  TestCdDrive();
  ~TestCdDrive();
  TestCdDrive(const TestCdDrive&) = delete;
  TestCdDrive& operator=(const TestCdDrive&) = delete;

  bool registered() const { return registered_; }

  // A disc with tracks of these lengths in seconds; no tracks is no disc.
  void InsertDisc(const std::vector<int>& trackSeconds, AtDiscEnd end = AtDiscEnd::KeepsPosition);
  void RemoveDisc() { InsertDisc({}, end_); }
  // Moves the drive's frozen clock on; a playing disc moves with it.
  void AdvanceClock(long milliseconds);
  long clock() const { return clock_; }
  // From now on a stop never returns, as a hung device's.
  void HangOnStop() {
    hangsOnStop_ = true;
    WriteControl();
  }

  std::vector<DriveRequest> Requests() const;
  void ForgetRequests() const;

 private:
  void WriteControl() const;

  std::string folder_;
  bool registered_ = false;
  bool hadValue_ = false;
  std::string savedValue_;
  std::vector<int> tracks_;
  AtDiscEnd end_ = AtDiscEnd::KeepsPosition;
  long clock_ = 0;
  bool hangsOnStop_ = false;
};

// The performance counter in milliseconds, the clock of the drive's log.
double MillisecondsNow();
