2const char *s = "ÎÂ¶È\x5c";
