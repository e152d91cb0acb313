# What each screenshot of the front end must show, where its UI layout puts
# it: for every picture, checks for layout_probe (PATH[@FX,FY]:KIND, see
# LayoutProbe.cpp). Colours are the art's tints as drawn (the shaded sprites
# darken them a little); a check "beside" an element (a fraction outside
# 0..1) makes sure the colour is not everywhere. The same table serves both
# orientations: the layout says where, the table says what.
set(ember "#d3762d+-30")
set(moss "#458452+-30")
set(slate "#455272+-30")
set(bark "#7d5236+-30")
set(dark_panel "#1e2329+-16")
set(level_on "#c66f2b+-30")
set(greyed "#4d4f55+-16")

set(checks_splash
    "Splash/Logo@0.5,0.1:#ff9e2e+-30" "Splash/Logo@0.5,0.5:#4c577a+-30" "Splash/Logo@-0.2,0.5:!#ff9e2e+-60"
    "Splash/Background@0.02,0.02:#0f121f+-12" Splash/Brand:onscreen Splash/Presents:onscreen)
set(checks_alert
    "AlertPanel/Panel/Window@0.03,0.5:${dark_panel}" "AlertPanel/Panel/Window/Buttons/0@0.1,0.5:${ember}"
    "AlertPanel/Panel/Window/Buttons/1@0.1,0.5:${slate}" AlertPanel/Panel/Window/Buttons/0:tappable
    AlertPanel/Panel/Window/Buttons/1:tappable AlertPanel/Panel/Window:onscreen)
set(checks_consent
    "AdRelay/ConsentDialogue/Panel@0.03,0.5:${dark_panel}" "AdRelay/ConsentDialogue/Panel@-0.05,0.5:!${dark_panel}"
    "AdRelay/ConsentDialogue/Panel/Accept@0.1,0.5:${moss}"
    "AdRelay/ConsentDialogue/Panel/Close@0.1,0.5:${slate}" AdRelay/ConsentDialogue/Panel/Accept:tappable
    AdRelay/ConsentDialogue/Panel/Close:tappable AdRelay/ConsentDialogue/Panel/PrivacyPolicy:tappable
    AdRelay/ConsentDialogue/Panel:onscreen AdRelay/ConsentDialogue/Panel/Message:onscreen)
set(checks_mainmenu
    Menu/Title:onscreen Menu/Subtitle:onscreen
    "Menu/Play@0.1,0.5:${ember}" "Menu/Play@0.5,-0.3:!${ember}" "Menu/Survival@0.1,0.5:${moss}"
    "Menu/Store@0.1,0.5:${slate}" "Menu/Settings@0.1,0.5:${slate}" "Menu/RateUs@0.1,0.5:${bark}"
    "Menu/Quit@0.1,0.5:#662d2d+-30"
    Menu/Play:tappable Menu/Survival:tappable Menu/Store:tappable Menu/Settings:tappable Menu/RateUs:tappable
    Menu/MoreGames:tappable Menu/Share:tappable Menu/Privacy:tappable Menu/Reset:tappable Menu/Quit:tappable
    Menu/Reset:onscreen Menu/Quit:onscreen)
set(settings "PFK_GameSettings/Settings Panel")
set(checks_settings
    "${settings}/Window@0.03,0.5:${dark_panel}" "${settings}/Save@0.1,0.5:${moss}"
    "${settings}/Music/Fill@0.2,0.5:${ember}" "${settings}/Effects/Fill@0.2,0.5:${ember}"
    "${settings}/Window:onscreen" "${settings}/Save:tappable" "${settings}/Discard:tappable"
    "${settings}/Close:tappable")
set(store "PFK_StoreManager/Store Panel/Window")
set(checks_store
    "${store}/Item1@0.06,0.06:#efddb1+-20" "${store}/Item4@0.06,0.06:#efddb1+-20"
    "${store}/Item4/Tag@0.85,0.5:${ember}" "${store}/Close@0.1,0.5:${bark}" "${store}:onscreen"
    "${store}/Item1:tappable" "${store}/Item4:tappable" "${store}/Close:tappable" "${store}/Coins:onscreen")
set(checks_levels
    Levels/Title:onscreen Levels/Subtitle:onscreen
    "Levels/Panel/1@0.25,0.75:${level_on}" "Levels/Panel/2@0.25,0.75:${greyed}"
    "Levels/Panel/5@0.25,0.75:${greyed}" "Levels/Panel/2/Lock@0.5,0.7:#40331a+-24"
    "Levels/Next@0.1,0.5:${moss}" "Levels/Back@0.1,0.5:${bark}" Levels/Panel/1:tappable Levels/Next:tappable
    Levels/Back:tappable Levels/Info:onscreen)
set(checks_players
    "Players/Card@0.02,0.5:#ccb781+-30" "Players/Card@0.5,-0.1:!#ccb781+-40"
    "Players/Speed/Track/Fill@0.1,0.5:#dfa43f+-30" "Players/Play@0.1,0.5:${moss}"
    "Players/Previous@0.2,0.5:${greyed}" "Players/Next@0.2,0.5:${slate}" "Players/Coins/Icon:#ffcc40+-30"
    "Players/Coins@0.45,0.5:#0e0e1a+-12" Players/Coins:onscreen Players/Next:tappable Players/Play:tappable
    Players/Back:tappable Players/Name:onscreen)
set(checks_loading
    "Loading/Bar/Fill@0.05,0.5:${ember}" "Loading/Bar@0.5,-1.5:!${ember}" Loading/Bar:onscreen
    Loading/Tip:onscreen Loading/Title:onscreen)
set(checks_gameplay
    "HUD/HungerBar/Fill@0.5,0.5:#eb9929+-30" "HUD/TempBar/Fill@0.5,0.5:#d93833+-30"
    "HUD/PauseButton@0.15,0.5:${dark_panel}" HUD/PauseButton:tappable HUD/Timer:onscreen HUD/HungerBar:onscreen
    HUD/TempBar:onscreen "HUD/LevelBrief/Start@0.1,0.5:${moss}" HUD/LevelBrief/Start:tappable
    HUD/LevelBrief:onscreen)
set(screens_online splash alert consent mainmenu settings store levels players loading gameplay)
set(screens_offline splash alert mainmenu settings store levels players loading gameplay)

# The panels that open over a screen and take its taps (at most one at a time),
# and the ads' frames (never over a button).
set(modal_paths AlertPanel/Panel AdRelay/ConsentDialogue "PFK_GameSettings/Settings Panel"
    "PFK_StoreManager/Store Panel" HUD/LevelBrief HUD/PauseScreen)
set(ad_paths IconAd/Tile VideoAd/Frame NativeAd/Card NativeVideoAd/Card BannerAd/Strip)

# The safe area's inset in pixels (left,top,right,bottom): phones keep their
# notch and rounded corners clear at both ends of the long side; tablets have
# neither.
set(inset_1280x720 32,0,32,0)
set(inset_1600x720 32,0,32,0)
set(inset_720x1280 0,32,0,32)
set(inset_720x1600 0,32,0,32)
set(inset_1024x768 0,0,0,0)
set(inset_768x1024 0,0,0,0)
