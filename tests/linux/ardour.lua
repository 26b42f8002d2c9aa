-- Ardour's headless session tool (ardour7-lua) plays a generated tone through the plug-in on a track and
-- exports the session (run by ardour.sh, which sets the environment):
--   KIRN_TYPE     LV2 or LXVST
--   KIRN_ID       the plug-in's URI (LV2) or name (LXVST)
--   KIRN_SESSION  a folder for the new session
--   KIRN_EXPORT   the folder the export is written to, as kirn.wav
-- The track: Ardour's own sine generator (SinGen, at -6 dBFS), then the plug-in. Timeline, 1.5 s a part:
--   0 ... 4.5 s   "Frequency" at 1500 (cutoff 239.479 Hz); the tone at 100 Hz, 239.479 Hz, 478.958 Hz
--   4.5 ... 7.5 s the tone at 2000 Hz; "Frequency" at 200, then at 5000
-- Both tone and "Frequency" move by the host's automation of the processors' parameters.
local kind = os.getenv("KIRN_TYPE")
local id = os.getenv("KIRN_ID")
local part = 1.5

AudioEngine:set_backend("None (Dummy)", "", "")
local s = create_session(os.getenv("KIRN_SESSION"), "kirn", 48000)
assert(s, "no session")
local rate = s:nominal_sample_rate()
local track = s:new_audio_track(1, 2, nil, 1, "kirn", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()

local tone = ARDOUR.LuaAPI.new_luaproc(s, "SinGen")
assert(not tone:isnil(), "no SinGen")
local plugin = ARDOUR.LuaAPI.new_plugin(s, id, ARDOUR.PluginType[kind], "")
assert(not plugin:isnil(), "Ardour finds no " .. kind .. " plug-in " .. id)
assert(track:add_processor_by_index(tone, 0, nil, true) == 0, "SinGen not added")
assert(track:add_processor_by_index(plugin, 1, nil, true) == 0, "the plug-in not added")
ARDOUR.LuaAPI.set_processor_param(tone, 1, -6)

-- Steps of a processor's parameter n: {seconds, value}, ..., each value held until the next step.
-- A VST parameter is normalised to 0 ... 1; "Frequency" spans the knob's 20 ... 10000 linearly, as the
-- Windows test host sets it.
local function automate(proc, n, steps)
  local al, cl, range = ARDOUR.LuaAPI.plugin_automation(proc, n)
  assert(not al:isnil(), "no automation for parameter " .. n)
  cl:set_interpolation(Evoral.InterpolationStyle.Discrete)
  for _, step in ipairs(steps) do
    local value = step[2]
    if range.upper == 1 and value > 1 then value = (value - 20) / 9980 end
    cl:add(Temporal.timepos_t(math.floor(step[1] * rate)), value, false, false)
  end
end

local function play(proc, n, steps)
  automate(proc, n, steps)
  local which = proc:to_insert():plugin(0):nth_parameter(n, true)
  local control = proc:to_automatable():automation_control(
    Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, which), false)
  assert(not control:isnil(), "no control for parameter " .. n)
  control:set_automation_state(ARDOUR.AutoState.Play)
end

local fc = 239.47897338867188
play(tone, 0, {{0, 100}, {part, fc}, {2 * part, 2 * fc}, {3 * part, 2000}})
-- "Frequency" is the plug-in's second input control (after "State").
play(plugin, 1, {{0, 1500}, {3 * part, 200}, {4 * part, 5000}})

e = s:simple_export()
e:set_name("kirn")
e:set_folder(os.getenv("KIRN_EXPORT"))
e:set_range(0, math.floor(5 * part * rate))
-- "WAV @ session-rate", as Ardour ships it
assert(e:set_preset("75969a1c-3133-4694-864b-a1fa50e43348"), "no WAV export preset")
assert(e:check_outputs(), "nothing to export")
assert(e:run_export(), "the export failed")
-- Said unbuffered: Ardour's teardown below may abort the process (ardour.sh).
io.stderr:write("exported\n")
-- The export object must be gone before the session closes (Ardour 7 frees its channels twice otherwise).
e = nil
collectgarbage()
close_session()
