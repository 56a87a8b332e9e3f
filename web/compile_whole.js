// Put before the page's script: the browser compiles all of it as it loads, rather than each
// function at its first call, which would be during the player's first tap.
//# allFunctionsCalledOnLoad
