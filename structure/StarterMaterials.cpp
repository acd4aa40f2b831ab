/*
 * Supplies the six rows with which CMaterialDlg::OpenLibrary fills a library that has no file yet,
 * each listed in CMaterialFields order: name, modulus, Poisson's ratio, density, description.
 */
#include "StarterMaterials.h"

std::vector<CMaterialFields> StarterMaterials() {
  return {
      {"鋼", 2.05e5, 0.3, 7.85e-9, "一般構造用圧延鋼材 SS400\r\n単位: N, mm, t/mm3"},
      {"ステンレス鋼", 1.93e5, 0.3, 7.93e-9, "オーステナイト系 SUS304\r\n単位: N, mm, t/mm3"},
      {"アルミニウム合金", 6.89e4, 0.33, 2.70e-9, "A6061-T6\r\n単位: N, mm, t/mm3"},
      {"銅", 1.17e5, 0.34, 8.89e-9, "タフピッチ銅 C1100\r\n単位: N, mm, t/mm3"},
      {"コンクリート", 2.27e4, 0.2, 2.30e-9, "普通コンクリート Fc24\r\n単位: N, mm, t/mm3"},
      {"ガラス", 7.16e4, 0.23, 2.50e-9, "ソーダ石灰ガラス(フロート板ガラス)\r\n単位: N, mm, t/mm3"},
  };
}
