// The menu commands; each runs under the host lock (see KW_Host::command).
#include <new>
#include "KW_Host.h"

// Adding an instance passes these texts as its status where the other commands pass a driver's.
static const char TOO_MANY_INSTANCES[] = "No more instances can be added";
static const char NO_EFFECT[] = "The effect could not be loaded";

// Stops, frees and exits the old driver, empties its menus, then initialises driver i, lists its
// modes and inputs and selects its first mode. An index past the list does nothing. A failing step
// returns at once through fail and leaves what was done so far; a driver that was running starts
// again only once its first mode is set.
KW_status KW_Host::selectDriver(int i) {
    if (i >= driverCount) return KW_OK;
    bool wasRunning = false;
    KW_status s = KW_OK;
    if (currentDriver >= 0) {
        KW_Rts* old = drivers[currentDriver];
        if (old->running) {
            if ((s = old->stop()) != KW_OK) return fail(232, "menu_driver", s);
            wasRunning = true;
        }
        // The stream is freed only while active, and after stop, so it no longer runs when freed.
        if (old->active.load() && (s = old->free()) != KW_OK) return fail(241, "menu_driver", s);
        mark(ID_DRIVER + currentDriver, false);
        clear(modeMenu, GetMenuItemCount(modeMenu));  // the modes, or the item saying why there are none
        clear(inputMenu, inputCount);
        modeCount = 0;
        // Its modes go with it, the current one too, even when an earlier free of that mode failed.
        currentMode = -1;
        if ((s = old->exit()) != KW_OK) return fail(271, "menu_driver", s);
        currentDriver = -1;
        inputCount = 0;
    }
    KW_Rts* driver = drivers[i];
    if ((s = driver->init()) != KW_OK) return fail(280, "menu_driver", s);
    mark(ID_DRIVER + i, true);
    currentDriver = i;
    // fillDriverMenus needs currentDriver set, and reconnectInstances must follow it because it
    // compares each instance's input with the new inputCount.
    fillDriverMenus();
    reconnectInstances();
    if (modeCount > 0) {
        s = selectMode(0);
        // With no modes the status stays KW_OK and nothing starts.
        if (s == KW_OK && wasRunning && (s = driver->start()) != KW_OK) return fail(354, "menu_driver", s);
    }
    return s;
}

// At most MAX_MODES modes and MAX_INPUTS inputs are listed; the rest are left out. users is not
// touched here, so use counts stay with the index from one driver to the next.
void KW_Host::fillDriverMenus() {
    KW_Rts* driver = drivers[currentDriver];
    for (KW_Chain_Item* it = driver->modes.first(); it != driver->modes.end() && modeCount < MAX_MODES;
         it = it->next) {
        auto* m = static_cast<KW_Rts::Mode*>(it->data);
        modes[modeCount] = m;
        append(modeMenu, ID_MODE + modeCount, m->description, reinterpret_cast<ULONG_PTR>(m));
        ++modeCount;
    }
    // An empty pop-up does not open: the user is told why there is nothing to choose.
    if (modeCount == 0) AppendMenuA(modeMenu, MF_STRING | MF_DISABLED | MF_GRAYED, 0, driver->noModes());
    int current = currentInstance >= 0 ? instances[currentInstance]->input : -1;
    for (KW_Chain_Item* it = driver->inputs.first(); it != driver->inputs.end() && inputCount < MAX_INPUTS;
         it = it->next) {
        auto* c = static_cast<KW_Rts::Chan*>(it->data);
        inputs[inputCount].chan = c;
        append(inputMenu, ID_INPUT + inputCount, c->name, reinterpret_cast<ULONG_PTR>(c));
        if (inputCount == current) mark(ID_INPUT + inputCount, true);
        ++inputCount;
    }
}

// Instances on inputs the driver no longer has become unconnected; every label names its input anew.
void KW_Host::reconnectInstances() {
    for (int k = 0; k < instanceCount; ++k) {
        KW_Host_Instance* inst = instances[k];
        // Example: an instance on input 5 when the new driver lists 4 inputs gives back its use of
        // slot 5 and becomes unconnected; one on input 2 keeps index 2, whichever input that now
        // is.
        if (inst->input >= inputCount) {
            --inputs[inst->input].users;
            inst->input = -1;
        }
        inst->relabel(k, inputName(inst->input));
        rename(ID_INSTANCE + k, ID_INSTANCE + k, inst->label);
    }
}

// currentMode is -1 from the free on, so a later failure leaves no mode current and the next call
// does not free again.
KW_status KW_Host::selectMode(int j) {
    if (currentDriver < 0 || j >= modeCount) return KW_OK;
    KW_Rts* driver = drivers[currentDriver];
    if (currentMode >= 0) {
        KW_status s = driver->free();
        if (s != KW_OK) return fail(389, "menu_mode", s);
        mark(ID_MODE + currentMode, false);
    }
    currentMode = -1;
    KW_Rts::Mode* m = modes[j];
    delete[] work;
    // Five zeroed blocks: the staging block the effect reads, its two outputs and the two mixes;
    // 256 frames make 1280 floats. With no buffer, frames is 0 and audio skips its work.
    work = m->frames > 0 ? new (std::nothrow) float[5 * static_cast<size_t>(m->frames)]() : nullptr;
    frames = work ? m->frames : 0;
    workChan.count = frames;
    effectInputs[0] = work;
    if (!work) return fail(407, "menu_mode", KW_ERROR_MEMORY_CANNOT_ALLOCATE);
    KW_status s = driver->mode(m);
    if (s != KW_OK) return fail(422, "menu_mode", s);
    for (int k = 0; k < instanceCount; ++k)
        instances[k]->send(effSetSampleRate, 0, 0, nullptr, static_cast<float>(m->rate));
    mark(ID_MODE + j, true);
    currentMode = j;
    return KW_OK;
}

KW_status KW_Host::addInstance() {
    if (instanceCount >= MAX_INSTANCES) return fail(__LINE__, "menu_add", TOO_MANY_INSTANCES);
    auto* inst = new (std::nothrow) KW_Host_Instance;
    if (!inst) return fail(__LINE__, "menu_add", KW_ERROR_MEMORY_CANNOT_ALLOCATE);
    inst->effect = VSTPluginMain(callback);
    if (!inst->effect) {
        delete inst;
        return fail(__LINE__, "menu_add", NO_EFFECT);
    }
    if (currentMode >= 0)
        inst->send(effSetSampleRate, 0, 0, nullptr, static_cast<float>(modes[currentMode]->rate));
    // The first input nobody uses is taken: with 0 and 1 in use it gets 2; when all are used, or
    // no driver lists inputs, it stays unconnected.
    for (int j = 0; currentDriver >= 0 && j < inputCount && inst->input < 0; ++j)
        if (inputs[j].users == 0) {
            ++inputs[j].users;
            inst->input = j;
        }
    int k = instanceCount++;
    instances[k] = inst;
    inst->relabel(k, inputName(inst->input));
    insert(channelMenu, k, ID_INSTANCE + k, inst->label, reinterpret_cast<ULONG_PTR>(inst));
    selectInstance(k);
    // Delete needs two instances, as deleteInstance keeps the last one.
    enable(ID_DELETE, instanceCount >= 2);
    enable(ID_ADD, instanceCount < MAX_INSTANCES);
    return KW_OK;
}

KW_status KW_Host::deleteInstance() {
    // The last instance stays: the window always shows an editor.
    if (instanceCount < 2) return KW_OK;
    // Selecting another first closes the leaving instance's editor before it is deleted. With
    // instances 0, 1, 2 and k = 0, instance 1 is selected; after the shift it sits at 0, so
    // currentInstance becomes 0.
    int k = currentInstance;
    selectInstance(k == 0 ? 1 : 0);
    DeleteMenu(channelMenu, k, MF_BYPOSITION);
    KW_Host_Instance* gone = instances[k];
    if (gone->input >= 0) --inputs[gone->input].users;
    delete gone;
    --instanceCount;
    // Each later instance moves down one place and its menu item moves with it, renamed from
    // identifier n + 1 to n.
    for (int n = k; n < instanceCount; ++n) {
        instances[n] = instances[n + 1];
        instances[n]->relabel(n, inputName(instances[n]->input));
        rename(ID_INSTANCE + n + 1, ID_INSTANCE + n, instances[n]->label);
    }
    instances[instanceCount] = nullptr;
    currentInstance = 0;
    enable(ID_DELETE, instanceCount >= 2);
    enable(ID_ADD, true);
    return KW_OK;
}

// Selecting the current instance again closes and reopens its editor in the same effect window.
KW_status KW_Host::selectInstance(int k) {
    if (k >= instanceCount) return KW_OK;
    if (currentInstance >= 0) {
        KW_Host_Instance* old = instances[currentInstance];
        mark(ID_INSTANCE + currentInstance, false);
        old->send(effEditClose, 0, 0, effectWindow, 0.0f);
        if (old->input >= 0) mark(ID_INPUT + old->input, false);
    }
    KW_Host_Instance* inst = instances[k];
    mark(ID_INSTANCE + k, true);
    if (inst->input >= 0) mark(ID_INPUT + inst->input, true);
    inst->send(effEditOpen, 0, 0, effectWindow, 0.0f);
    currentInstance = k;
    return KW_OK;
}

// Choosing the instance's own input again gives one use back and takes one, so the count is
// unchanged.
KW_status KW_Host::connectInput(int j) {
    if (currentInstance < 0 || j >= inputCount) return KW_OK;
    KW_Host_Instance* inst = instances[currentInstance];
    if (inst->input >= 0) {
        mark(ID_INPUT + inst->input, false);
        --inputs[inst->input].users;
    }
    mark(ID_INPUT + j, true);
    ++inputs[j].users;
    inst->input = j;
    inst->relabel(currentInstance, inputName(j));
    rename(ID_INSTANCE + currentInstance, ID_INSTANCE + currentInstance, inst->label);
    return KW_OK;
}
