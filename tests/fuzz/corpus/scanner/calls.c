@ÿvoid f() { u8g2.printf("%02u:%5.1f %c", h); print(x); String(n); lv_label_set_text(l, buf); WiFiManagerParameter p("a", "b"); } // hzk16tool: not shown
