// A cache of things made for drawing (textures of text, turned sprites), bounded in count and in
// bytes. Entries are kept in order of last use: a new entry pushes out the least recently used
// ones until both bounds hold, and endFrame drops those unused for a number of frames. Values
// free what they hold when destroyed, and report their size with `bytes()`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <utility>

namespace platform {

// Compare is transparent (std::less<>) so that a lookup needs no Key built (no allocation).
template <typename Key, typename Value, typename Compare = std::less<>>
class LruCache {
 public:
  LruCache(size_t maxEntries, size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  // The entry for `key`, marked as used this frame, or null.
  template <typename K>
  Value* find(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    it->second->lastUsed = frame_;
    return &it->second->value;
  }

  // Keeps `value` under `key` (replacing what was there) unless it alone is larger than the
  // byte bound; then it is not kept and null is returned.
  Value* insert(Key key, Value value) {
    erase(key);
    size_t size = value.bytes();
    if (size > maxBytes_ || maxEntries_ == 0) return nullptr;
    while (!entries_.empty() && (entries_.size() >= maxEntries_ || bytes_ + size > maxBytes_))
      dropOldest();
    entries_.push_front({std::move(key), std::move(value), frame_});
    index_.emplace(entries_.front().key, entries_.begin());
    bytes_ += size;
    return &entries_.front().value;
  }

  template <typename K>
  void erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    bytes_ -= it->second->value.bytes();
    entries_.erase(it->second);
    index_.erase(it);
  }

  // Drops what was not used in the last `frames` frames (at least 1), then starts a new frame.
  void endFrame(uint64_t frames) {
    if (frames == 0) frames = 1;
    while (!entries_.empty() && frame_ - entries_.back().lastUsed >= frames) dropOldest();
    ++frame_;
  }

  void clear() {
    index_.clear();
    entries_.clear();
    bytes_ = 0;
  }

  size_t size() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }
  size_t maxEntries() const { return maxEntries_; }
  size_t maxBytes() const { return maxBytes_; }

 private:
  struct Entry {
    Key key;
    Value value;
    uint64_t lastUsed;
  };
  using Order = std::list<Entry>;

  void dropOldest() {
    Entry& e = entries_.back();
    bytes_ -= e.value.bytes();
    index_.erase(e.key);
    entries_.pop_back();
  }

  size_t maxEntries_, maxBytes_;
  size_t bytes_ = 0;
  uint64_t frame_ = 0;
  Order entries_;  // most recently used first
  std::map<Key, typename Order::iterator, Compare> index_;
};

}  // namespace platform
