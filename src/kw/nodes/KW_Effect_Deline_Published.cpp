#include "nodes/KW_Effect_Deline_Published.h"
#include <thread>

void KW_Effect_Deline_Published::publish() {
    // Release: the reader that takes the new index sees the table as filled.
    const uint32_t before = slot.fetch_xor(INDEX, std::memory_order_acq_rel);
    if (!(before & READING)) return;
    // Acquire: the reader's last look at the retired table comes before the next draft's writes.
    while (slot.load(std::memory_order_acquire) & READING) std::this_thread::yield();
}
