// Mathematical functions of the calculation core.
//
// `Pow` dispatches on the bit patterns of its arguments. Its logarithmic path
// carries ln|x| and t = y * ln|x| as pairs of long doubles (about 72 bits) and
// uses table-driven reductions for the logarithm and e^t, so the result stays
// within two extended ulps even where |t| nears the overflow bound; rounding t
// itself to 64 bits (as fyl2x does) would cost up to |t| * 2^-64 of relative
// accuracy, several hundred ulps there.
#include "math_functions.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "trig.h"

namespace calc5 {

namespace {

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
constexpr long double kQuietNaN = std::numeric_limits<long double>::quiet_NaN();

// For the kinds that only return (total loss of precision).
class SilentReporter final : public MathErrorReporter {
 public:
  void ShowMathError(const std::string&) override {}
};

long double RaiseMathError(MathErrorKind kind, const char* function, double arg1, double arg2,
                           long double value, MathErrorReporter& reporter) {
  MathErrorRecord record{kind, function, arg1, arg2, value};
  return MathErrorHook(record, reporter);
}

// Sine, cosine and tangent reduce their argument only below 2^53: the
// exponent field of |angle| is below 1023 + 53.
bool TrigArgumentInRange(double angle) {
  return ((std::bit_cast<std::uint64_t>(angle) >> 52) & 0x7FF) < 1023 + 53;
}

long double TotalLossOfPrecision(const char* function, double angle) {
  SilentReporter silent;
  return RaiseMathError(MathErrorKind::TLoss, function, angle, 0, kQuietNaN, silent);
}

// ---- Exact long double building blocks (round to nearest, 64-bit significand) ----

struct Pair {
  long double hi;
  long double lo;
};

// a + b exactly, for any a and b.
inline Pair TwoSum(long double a, long double b) {
  const long double s = a + b;
  const long double bb = s - a;
  const long double err = (a - (s - bb)) + (b - bb);
  return {s, err};
}

// a + b exactly, when |a| >= |b| or a == 0.
inline Pair FastTwoSum(long double a, long double b) {
  const long double s = a + b;
  return {s, b - (s - a)};
}

// Splits a into a head of at most 11 significant bits and the rest, so that
// the head times any double is exact.
inline Pair SplitHead11(long double a) {
  constexpr long double kSplitter = 0x1p53L + 1;
  const long double c = kSplitter * a;
  const long double hi = c - (c - a);
  return {hi, a - hi};
}

// ---- ln(x) for a finite positive double, as hi + lo ----
//
// x = 2^E * m with m in [1, 2); m is rounded to the nearest c = 1 + i/128 and
// ln x = E ln 2 - ln(invc) + ln(1 + r) with r = m * invc - 1, where invc is
// 1/c rounded to 11 bits so that m * invc and r are exact (|r| < 0.0041).
// The high parts of ln 2 and of -ln(invc) are multiples of 2^-53, so
// E * ln2_hi + table hi is exact; the first and last rows (c = 1 and c = 2)
// make r = x - 1 exactly near 1, which keeps ln x accurate relative to itself.

struct LogRow {
  double inv_c;
  double hi;  // -ln(inv_c), to a multiple of 2^-53
  double lo;  // the remainder
};

constexpr LogRow kLogTable[129] = {
    {0x10000000000000p-52, 0.0, 0.0},
    {0x1FC00000000000p-53, 0x1010157588DE80p-59, -0x1DAE6674AFA0C5p-108},
    {0x1F800000000000p-53, 0x10205658935840p-58, 0x1D27C8E8416E72p-108},
    {0x1F440000000000p-53, 0x17C61B1CF5DEE0p-58, 0x1B83DB2DDC8012p-112},
    {0x1F080000000000p-53, 0x1F7A9B16782860p-58, -0x149B639060A3BBp-107},
    {0x1ECC0000000000p-53, 0x139F07BA0EBD60p-57, 0x129D642E5777EBp-108},
    {0x1E900000000000p-53, 0x1788595A3577C0p-57, -0x161A107674986Ep-107},
    {0x1E580000000000p-53, 0x1B35DD9B58BAB0p-57, -0x18B2930AA71BCFp-108},
    {0x1E200000000000p-53, 0x1EEA31C006B880p-57, -0x113E4FC93B7B67p-107},
    {0x1DE40000000000p-53, 0x1174F76AB09170p-56, 0x10317EE2E48380p-108},
    {0x1DB00000000000p-53, 0x1333D7F8183F48p-56, 0x1B5255F91DEE16p-107},
    {0x1D780000000000p-53, 0x15188742261308p-56, 0x10ECB12C59EC54p-107},
    {0x1D400000000000p-53, 0x1700D30AEAC0E0p-56, 0x1E8DA99DED3230p-109},
    {0x1D0C0000000000p-53, 0x18C985E9B9EC80p-56, 0x1E440DE7FE5173p-107},
    {0x1CD80000000000p-53, 0x1A956D3ECADE60p-56, 0x1BCA6016257AACp-107},
    {0x1CA40000000000p-53, 0x1C6494A2E418A8p-56, -0x10BAA6F9D8D2ECp-107},
    {0x1C700000000000p-53, 0x1E3707EE304878p-56, 0x1A1399D9AAF3B3p-107},
    {0x1C400000000000p-53, 0x1FE89139DBD568p-56, -0x13593E842BF272p-107},
    {0x1C100000000000p-53, 0x10CE7ECDCCC28Cp-55, 0x14B6AFFD511B53p-108},
    {0x1BDC0000000000p-53, 0x11BC8AF21436B4p-55, -0x14D823555D3F75p-108},
    {0x1BAC0000000000p-53, 0x1299D30C606EA8p-55, -0x17FC311FB93ABFp-107},
    {0x1B7C0000000000p-53, 0x13789C4C041338p-55, -0x16177659C34089p-107},
    {0x1B500000000000p-53, 0x14462B9DC9B3DCp-55, -0x1629C46C186385p-110},
    {0x1B200000000000p-53, 0x1527E5E4A1B58Cp-55, 0x1F472B4BEE3520p-108},
    {0x1AF40000000000p-53, 0x15F830A1A5CA90p-55, 0x1344C7FE0DDDC0p-107},
    {0x1AC40000000000p-53, 0x16DCF0165F8374p-55, -0x1532CB983673C5p-107},
    {0x1A980000000000p-53, 0x17B0091651528Cp-55, 0x14069F303518C8p-109},
    {0x1A6C0000000000p-53, 0x1884807CE56390p-55, -0x106216AF1DA751p-107},
    {0x1A400000000000p-53, 0x195A5ADCF70180p-55, -0x1BAF4EBE012171p-108},
    {0x1A180000000000p-53, 0x1A1DFC40F1B7F0p-55, 0x1F0FFB0C87F381p-108},
    {0x19EC0000000000p-53, 0x1AF6895610DBACp-55, 0x1F5DD0215B2274p-107},
    {0x19C40000000000p-53, 0x1BBCA696B07E80p-55, 0x117A8FC988FE53p-110},
    {0x19980000000000p-53, 0x1C97F8079D44ECp-55, 0x161A8C6E6C4EE7p-109},
    {0x19700000000000p-53, 0x1D60A17F903514p-55, 0x11F903DF2C7243p-108},
    {0x19480000000000p-53, 0x1E2A877A6B2C10p-55, 0x1C0BBC3840CD7Ap-107},
    {0x19200000000000p-53, 0x1EF5ADE4DCFFE4p-55, 0x1DEEA9A4471EECp-107},
    {0x18F80000000000p-53, 0x1FC218BE620A5Cp-55, 0x1D2378E7B4FCF0p-107},
    {0x18D40000000000p-53, 0x103D95A1D67686p-54, -0x1DFC3727BDCD30p-110},
    {0x18AC0000000000p-53, 0x10A504E97BB40Cp-54, 0x129CCD218877E5p-109},
    {0x18880000000000p-53, 0x1102AC0A35CC1Cp-54, 0x1088080A5E68B4p-111},
    {0x18600000000000p-53, 0x116B5CCBACFB74p-54, -0x14C8216BA5FB65p-107},
    {0x183C0000000000p-53, 0x11CA28C64BAE54p-54, -0x13E10BD559ADB8p-108},
    {0x18180000000000p-53, 0x122981FBEF797Ap-54, 0x1EF4FB53F93142p-107},
    {0x17F40000000000p-53, 0x12896A13E086A4p-54, -0x12FD81E96AD9CFp-108},
    {0x17D00000000000p-53, 0x12E9E2BCE12286p-54, 0x18251A3B83D97Ap-114},
    {0x17AC0000000000p-53, 0x134AEDAD5B168Ap-54, 0x156795F0FEEB1Ep-107},
    {0x178C0000000000p-53, 0x13A1AC802F3664p-54, -0x130C6654272C10p-108},
    {0x17680000000000p-53, 0x1403D086CEA79Cp-54, -0x10A8BB78CF7CDAp-108},
    {0x17440000000000p-53, 0x14668BF41EF994p-54, 0x1D13A74AE12674p-109},
    {0x17240000000000p-53, 0x14BECF95D97914p-54, -0x19D90011D3828Bp-107},
    {0x17040000000000p-53, 0x15178D9AB55570p-54, 0x1530FE963B2F50p-108},
    {0x16E00000000000p-53, 0x157BF753C8D1FAp-54, 0x1BDBDCBA81DD27p-107},
    {0x16C00000000000p-53, 0x15D5BDDF595F30p-54, -0x16541148CBB8A2p-108},
    {0x16A00000000000p-53, 0x1630030B3AAC4Ap-54, -0x188F9CC6B8001Ap-107},
    {0x16800000000000p-53, 0x168AC83E9C6A14p-54, 0x1A64EADD740178p-110},
    {0x16600000000000p-53, 0x16E60EE6AF1972p-54, 0x1657C222D868CDp-110},
    {0x16440000000000p-53, 0x1736580F3AEB66p-54, -0x15A62C981339D5p-107},
    {0x16240000000000p-53, 0x1792955FDF47A2p-54, 0x13604A7950F969p-109},
    {0x16040000000000p-53, 0x17EF5861CC6E78p-54, -0x17B958443C2126p-108},
    {0x15E80000000000p-53, 0x1840F1E12667F0p-54, 0x1DEEE3F9B04A4Bp-111},
    {0x15C80000000000p-53, 0x189EB3AF432874p-54, 0x16060F2227164Bp-108},
    {0x15AC0000000000p-53, 0x18F12E873862C8p-54, -0x1649986A9EF876p-109},
    {0x15900000000000p-53, 0x19441434A0325Ap-54, -0x11F8DA8002F245p-107},
    {0x15700000000000p-53, 0x19A355C33BD6BAp-54, -0x1959578E82A9D9p-109},
    {0x15540000000000p-53, 0x19F7240CC0EDB2p-54, -0x16E4E8B7863438p-107},
    {0x15380000000000p-53, 0x1A4B60A46E5DD2p-54, 0x19987DD316A2A5p-107},
    {0x151C0000000000p-53, 0x1AA00CAE22AB12p-54, 0x1707CBEB6AC2C1p-109},
    {0x15000000000000p-53, 0x1AF5295248CDD0p-54, 0x19D56C45DD3E86p-108},
    {0x14E40000000000p-53, 0x1B4AB7BDF08592p-54, -0x1C673C1798D22Cp-108},
    {0x14CC0000000000p-53, 0x1B9468B593CB76p-54, -0x1427AFF9A9B66Cp-107},
    {0x14B00000000000p-53, 0x1BEACD9E271AD2p-54, -0x164491E192BBB0p-107},
    {0x14940000000000p-53, 0x1C41A7C4E0D4E6p-54, 0x1FBFE8D5C70149p-107},
    {0x147C0000000000p-53, 0x1C8C77E019B580p-54, 0x188489C297974Ap-108},
    {0x14600000000000p-53, 0x1CE42F18064744p-54, -0x17C33EC7A6B064p-107},
    {0x14480000000000p-53, 0x1D2FBE932034C8p-54, -0x1F55E1C3CA9F15p-107},
    {0x142C0000000000p-53, 0x1D88574CEE015Ep-54, 0x1C2D25A9F4412Dp-109},
    {0x14140000000000p-53, 0x1DD4AA04E1C4B6p-54, 0x144B7C06BF4A85p-110},
    {0x13FC0000000000p-53, 0x1E21582ECDBF74p-54, -0x1BF6CB3BBD43B9p-108},
    {0x13E40000000000p-53, 0x1E6E62A6DA4E54p-54, 0x1FBE3D327494E4p-107},
    {0x13C80000000000p-53, 0x1EC8BA06D15AD8p-54, 0x11B2D285A2075Dp-107},
    {0x13B00000000000p-53, 0x1F168F7FB05C52p-54, 0x12FD60FCE475CFp-111},
    {0x13980000000000p-53, 0x1F64C414B926C4p-54, 0x103D1F04D4BE94p-107},
    {0x13800000000000p-53, 0x1FB358AF7A4884p-54, 0x17E8F05924D259p-109},
    {0x13680000000000p-53, 0x1001271E716158p-53, 0x197A2EC1ED2DC2p-107},
    {0x13540000000000p-53, 0x102232CCB34624p-53, -0x1C5FD02BB9A15Ep-108},
    {0x133C0000000000p-53, 0x104A07AB41A122p-53, 0x15E3B22F0ED514p-107},
    {0x13240000000000p-53, 0x10720E5C40DF1Cp-53, 0x13A00581FDEE84p-107},
    {0x130C0000000000p-53, 0x109A475CF0BADCp-53, 0x15793A595A6BC1p-107},
    {0x12F80000000000p-53, 0x10BBF2FD23DD41p-53, -0x17F5294328CDE4p-109},
    {0x12E00000000000p-53, 0x10E4898611CCE1p-53, 0x13300F002E836Ep-107},
    {0x12C80000000000p-53, 0x110D53CBC080F8p-53, -0x1D1A5584A84AA4p-109},
    {0x12B40000000000p-53, 0x112F799594EFBCp-53, 0x1F6AF5711D0546p-107},
    {0x12A00000000000p-53, 0x1151C3F6F29612p-53, 0x1342EB628DBA17p-108},
    {0x12880000000000p-53, 0x117B1AC17CBD5Bp-53, 0x13AB727496F094p-109},
    {0x12740000000000p-53, 0x119DB6BA0BA5B6p-53, 0x1D621692899FB3p-107},
    {0x12600000000000p-53, 0x11C07849AE6007p-53, 0x159BDDAE1CCCE2p-108},
    {0x12480000000000p-53, 0x11EA5F6E70EB83p-53, -0x17028FF35C8D40p-109},
    {0x12340000000000p-53, 0x120D74D2FBAFE5p-53, -0x190E29E8A8F0E4p-108},
    {0x12200000000000p-53, 0x1230B0D8BEBC98p-53, -0x1FCC8DBCCC25CBp-109},
    {0x120C0000000000p-53, 0x125413D529CAEEp-53, -0x101AC7A85A3827p-107},
    {0x11F80000000000p-53, 0x12779E1EC93ECAp-53, 0x119B99ACDBC5CAp-107},
    {0x11E40000000000p-53, 0x129B500D4B1CCBp-53, 0x1BC6160CC1BA09p-108},
    {0x11D00000000000p-53, 0x12BF29F9841C3Bp-53, 0x1470C3A76FD89Cp-109},
    {0x11BC0000000000p-53, 0x12E32C3D74D58Bp-53, -0x1E0D9BFAD3E160p-108},
    {0x11A80000000000p-53, 0x130757344F0E13p-53, 0x1F42B317819DB2p-107},
    {0x11940000000000p-53, 0x132BAB3A7B21E8p-53, 0x1B2631756CE057p-107},
    {0x11800000000000p-53, 0x135028AD9D8C86p-53, -0x1F01AB6065515Cp-108},
    {0x11700000000000p-53, 0x136D77E9D34FD7p-53, -0x1030A8308AFC73p-107},
    {0x115C0000000000p-53, 0x139240DDE5CE92p-53, 0x1EDF55BAC59B95p-107},
    {0x11480000000000p-53, 0x13B7344BE40311p-53, 0x1DB4A1D0290A7Ep-107},
    {0x11340000000000p-53, 0x13DC5296585E9Ep-53, -0x1E4F016F1E8475p-107},
    {0x11240000000000p-53, 0x13FA238AC248A5p-53, -0x14A5EA4DF5827Cp-110},
    {0x11100000000000p-53, 0x141F8FF8471D61p-53, 0x1EEBA65347DE21p-110},
    {0x11000000000000p-53, 0x143D9FF2F923C5p-53, -0x184F481051F71Ap-108},
    {0x10EC0000000000p-53, 0x14635BCF40DDCFp-53, -0x1CA8AFB4D54BF0p-107},
    {0x10DC0000000000p-53, 0x1481ABDCE327F6p-53, 0x18628ED1140E9Fp-107},
    {0x10C80000000000p-53, 0x14A7B87BF1FA82p-53, 0x11D275B329E52Fp-107},
    {0x10B80000000000p-53, 0x14C649AFF0EE16p-53, -0x139BA4D4D9F577p-107},
    {0x10A80000000000p-53, 0x14E4F832C560DDp-53, 0x1B7BB95E53A353p-107},
    {0x10940000000000p-53, 0x150B7BE32B91B5p-53, -0x1AB8B4889E1D8Cp-109},
    {0x10840000000000p-53, 0x152A6D269BC600p-53, 0x111347B44E4A9Cp-107},
    {0x10740000000000p-53, 0x15497C729233AFp-53, -0x1A4D9ABAE70349p-107},
    {0x10640000000000p-53, 0x1568AA0194EC6Fp-53, -0x1DB8CAE0303D5Fp-108},
    {0x10500000000000p-53, 0x158FCDDCE004C4p-53, -0x1C801A2D42E96Cp-107},
    {0x10400000000000p-53, 0x15AF405C3649E0p-53, -0x16714FBCD8135Bp-107},
    {0x10300000000000p-53, 0x15CED1E17C35C5p-53, 0x16812A0AAC67DEp-107},
    {0x10200000000000p-53, 0x15EE82AA241920p-53, 0x11C066D235EE63p-108},
    {0x10100000000000p-53, 0x160E52F45788E3p-53, 0x1D4BCD02C7194Cp-107},
    {0x10000000000000p-53, 0x162E42FEFA39EFp-53, 0x1ABC9E3B39803Fp-108},
};

constexpr double kLn2Hi = 0x162E42FEFA39EFp-53;  // a multiple of 2^-53
constexpr double kLn2Lo = 0x1ABC9E3B39803Fp-108;

Pair Log(double x) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  int exponent = static_cast<int>(bits >> 52);
  if (exponent == 0) {  // subnormal: scale into the normal range exactly
    bits = std::bit_cast<std::uint64_t>(x * 0x1p54);
    exponent = static_cast<int>(bits >> 52) - 54;
  }
  exponent -= 1023;
  const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFu;
  const LogRow& row = kLogTable[((fraction >> 44) + 1) >> 1];
  const long double m = std::bit_cast<double>(fraction | 0x3FF0000000000000u);
  const long double r = m * row.inv_c - 1;  // exact

  const long double e = exponent;
  const Pair head = TwoSum(e * kLn2Hi + row.hi, r);  // the first sum is exact
  // ln(1 + r) - r = -r^2/2 + r^3/3 - ... - r^10/10 (below 2^-82 beyond that).
  // Only the first two coefficients need more than double precision.
  const long double r2 = r * r;
  const long double odd = (1.0L / 3) + r2 * (0.2 + r2 * (1.0 / 7 + r2 * (1.0 / 9)));
  const long double even = 0.25 + r2 * (1.0 / 6 + r2 * (0.125 + r2 * 0.1));
  const long double series = r2 * (-0.5 + r * (odd - r * even));
  return {head.hi, ((series + head.lo) + row.lo) + e * kLn2Lo};
}

// ---- e^t for t = hi + lo with |t| < 709.78125 ----
//
// t = (128 K + j) ln2/128 + s with |s| <= ln2/256; e^t = 2^K * 2^(j/128) * e^s.

struct ExpRow {
  double hi;  // 2^(j/128), nearest
  double lo;  // the remainder
};

constexpr ExpRow kExp2Table[128] = {
    {0x10000000000000p-52, 0.0},
    {0x10163DA9FB3335p-52, 0x1B61299AB8CDB7p-106},
    {0x102C9A3E778061p-52, -0x119083535B085Dp-108},
    {0x104315E86E7F85p-52, -0x10A31C1977C96Ep-106},
    {0x1059B0D3158574p-52, 0x1D73E2A475B465p-107},
    {0x10706B29DDF6DEp-52, -0x1C91DFE2B13C27p-107},
    {0x10874518759BC8p-52, 0x1186BE4BB284FFp-109},
    {0x109E3ECAC6F383p-52, 0x11487818316136p-106},
    {0x10B5586CF9890Fp-52, 0x18A62E4ADC610Bp-106},
    {0x10CC922B7247F7p-52, 0x101EDC16E24F71p-106},
    {0x10E3EC32D3D1A2p-52, 0x103A1727C57B53p-111},
    {0x10FB66AFFED31Bp-52, -0x1B9BEDC44EBD7Bp-109},
    {0x111301D0125B51p-52, -0x16C51039449B3Ap-106},
    {0x112ABDC06C31CCp-52, -0x11B514B36CA5C7p-110},
    {0x11429AAEA92DE0p-52, -0x132FBF9AF1369Ep-106},
    {0x115A98C8A58E51p-52, 0x12406AB9EEAB0Ap-107},
    {0x1172B83C7D517Bp-52, -0x119041B9D78A76p-107},
    {0x118AF9388C8DEAp-52, -0x111023D1970F6Cp-106},
    {0x11A35BEB6FCB75p-52, 0x1E5B4C7B4968E4p-107},
    {0x11BBE084045CD4p-52, -0x195386352EF607p-106},
    {0x11D4873168B9AAp-52, 0x1E016E00A2643Cp-106},
    {0x11ED5022FCD91Dp-52, -0x11DF98027BB78Cp-106},
    {0x12063B88628CD6p-52, 0x1DC775814A8495p-107},
    {0x121F49917DDC96p-52, 0x12A97E9494A5EEp-107},
    {0x12387A6E756238p-52, 0x19B07EB6C70573p-106},
    {0x1251CE4FB2A63Fp-52, 0x1AC155BEF4F4A4p-107},
    {0x126B4565E27CDDp-52, 0x12BD339940E9D9p-107},
    {0x1284DFE1F56381p-52, -0x1A4C3A8C3F0D7Ep-106},
    {0x129E9DF51FDEE1p-52, 0x1612E8AFAD1255p-107},
    {0x12B87FD0DAD990p-52, -0x110ADCD6381AA4p-111},
    {0x12D285A6E4030Bp-52, 0x10024754DB41D5p-106},
    {0x12ECAFA93E2F56p-52, 0x11CA0F45D52383p-108},
    {0x1306FE0A31B715p-52, 0x16F46AD23182E4p-107},
    {0x132170FC4CD831p-52, 0x1A9CE78E18047Cp-107},
    {0x133C08B26416FFp-52, 0x132721843659A6p-106},
    {0x1356C55F929FF1p-52, -0x1B5CEE5C4E4628p-107},
    {0x1371A7373AA9CBp-52, -0x163AEABF42EAE2p-106},
    {0x138CAE6D05D866p-52, -0x1E958D3C9904BDp-106},
    {0x13A7DB34E59FF7p-52, -0x15E436D661F5E3p-108},
    {0x13C32DC313A8E5p-52, -0x1EFFF8375D29C3p-106},
    {0x13DEA64C123422p-52, 0x1ADA0911F09EBCp-107},
    {0x13FA4504AC801Cp-52, -0x17D023F956F9F3p-106},
    {0x14160A21F72E2Ap-52, -0x1EF3691C309278p-110},
    {0x1431F5D950A897p-52, -0x11C7DDE35F7999p-107},
    {0x144E086061892Dp-52, 0x189B7A04EF80D0p-111},
    {0x146A41ED1D0057p-52, 0x1C944BD1648A76p-106},
    {0x1486A2B5C13CD0p-52, 0x13C1A3B69062F0p-108},
    {0x14A32AF0D7D3DEp-52, 0x19CB62F3D1BE56p-106},
    {0x14BFDAD5362A27p-52, 0x1D4397AFEC42E2p-108},
    {0x14DCB299FDDD0Dp-52, 0x18ECDBBC6A7833p-106},
    {0x14F9B2769D2CA7p-52, -0x14B309D25957E3p-106},
    {0x1516DAA2CF6642p-52, -0x1F768569BD93EFp-107},
    {0x15342B569D4F82p-52, -0x107ABE1DB13CADp-107},
    {0x1551A4CA5D920Fp-52, -0x1D689CEFEDE59Bp-107},
    {0x156F4736B527DAp-52, 0x19BB2C011D93ADp-106},
    {0x158D12D497C7FDp-52, 0x1295E15B9A1DE8p-107},
    {0x15AB07DD485429p-52, 0x16324C054647ADp-106},
    {0x15C9268A5946B7p-52, 0x1C4B1B816986A2p-112},
    {0x15E76F15AD2148p-52, 0x1BA6F93080E65Ep-106},
    {0x1605E1B976DC09p-52, -0x13E2429B56DE47p-106},
    {0x16247EB03A5585p-52, -0x1383C17E40B497p-106},
    {0x16434634CCC320p-52, -0x1C483C759D8933p-107},
    {0x16623882552225p-52, -0x1BB60987591C34p-106},
    {0x168155D44CA973p-52, 0x1038AE44F73E65p-109},
    {0x16A09E667F3BCDp-52, -0x1BDD3413B26456p-106},
    {0x16C012750BDABFp-52, -0x12895667FF0B0Dp-108},
    {0x16DFB23C651A2Fp-52, -0x1BBE3A683C88ABp-109},
    {0x16FF7DF9519484p-52, -0x183C0F25860EF6p-107},
    {0x171F75E8EC5F74p-52, -0x116E4786887A99p-107},
    {0x173F9A48A58174p-52, -0x10A8D96C65D53Cp-106},
    {0x175FEB564267C9p-52, -0x10245957316DD3p-106},
    {0x1780694FDE5D3Fp-52, 0x1866B80A02162Dp-106},
    {0x17A11473EB0187p-52, -0x141577EE04992Fp-107},
    {0x17C1ED0130C132p-52, 0x1F124CD1164DD6p-106},
    {0x17E2F336CF4E62p-52, 0x105D02BA15797Ep-108},
    {0x180427543E1A12p-52, -0x127C86626D972Bp-106},
    {0x182589994CCE13p-52, -0x1D4C1DD41532D8p-106},
    {0x18471A4623C7ADp-52, -0x18D684A341CDFBp-107},
    {0x1868D99B4492EDp-52, -0x1FC6F89BD4F6BAp-106},
    {0x188AC7D98A6699p-52, 0x1994C2F37CB53Ap-106},
    {0x18ACE5422AA0DBp-52, 0x16E9F156864B27p-106},
    {0x18CF3216B5448Cp-52, -0x10D55E32E9E3AAp-108},
    {0x18F1AE99157736p-52, 0x15CC13A2E3976Cp-107},
    {0x19145B0B91FFC6p-52, -0x1DD6792E582524p-106},
    {0x193737B0CDC5E5p-52, -0x175FC781B57EBCp-109},
    {0x195A44CBC8520Fp-52, -0x164B7C96A5F039p-108},
    {0x197D829FDE4E50p-52, -0x1D185B7C1B85D1p-106},
    {0x19A0F170CA07BAp-52, -0x1173BD91CEE632p-106},
    {0x19C49182A3F090p-52, 0x1C7C46B071F2BEp-108},
    {0x19E86319E32323p-52, 0x1824CA78E64C6Ep-108},
    {0x1A0C667B5DE565p-52, -0x1359495D1CD533p-106},
    {0x1A309BEC4A2D33p-52, 0x16305C7DDC36ABp-106},
    {0x1A5503B23E255Dp-52, -0x1D2F6EDB8D41E1p-106},
    {0x1A799E1330B358p-52, 0x1BCB7ECAC563C7p-106},
    {0x1A9E6B5579FDBFp-52, 0x10FAC90EF7FD31p-106},
    {0x1AC36BBFD3F37Ap-52, -0x1F9234CAE76CD0p-107},
    {0x1AE89F995AD3ADp-52, 0x17A1CD345DCC81p-106},
    {0x1B0E07298DB666p-52, -0x1BDEF54C80E425p-106},
    {0x1B33A2B84F15FBp-52, -0x12805E3084D708p-109},
    {0x1B59728DE5593Ap-52, -0x1C71DFBBBA6DE3p-106},
    {0x1B7F76F2FB5E47p-52, -0x15584F7E54AC3Bp-108},
    {0x1BA5B030A1064Ap-52, -0x1EFCD30E54292Ep-106},
    {0x1BCC1E904BC1D2p-52, 0x123DD07A2D9E84p-107},
    {0x1BF2C25BD71E09p-52, -0x1EFDCA3F6B9C73p-106},
    {0x1C199BDD85529Cp-52, 0x111065895048DDp-107},
    {0x1C40AB5FFFD07Ap-52, 0x1B4537E083C60Ap-106},
    {0x1C67F12E57D14Bp-52, 0x12884DFF483CADp-106},
    {0x1C8F6D9406E7B5p-52, 0x11ACBC48805C44p-108},
    {0x1CB720DCEF9069p-52, 0x1503CBD1E949DBp-108},
    {0x1CDF0B555DC3FAp-52, -0x1DD83B53829D72p-107},
    {0x1D072D4A07897Cp-52, -0x1CBC3743797A9Cp-106},
    {0x1D2F87080D89F2p-52, -0x1D487B719D8578p-106},
    {0x1D5818DCFBA487p-52, 0x12ED02D75B3707p-107},
    {0x1D80E316C98398p-52, -0x111EC18BEDDFE8p-106},
    {0x1DA9E603DB3285p-52, 0x1C2300696DB532p-106},
    {0x1DD321F301B460p-52, 0x12DA5778F018C3p-106},
    {0x1DFC97337B9B5Fp-52, -0x11A5CD4F184B5Cp-106},
    {0x1E264614F5A129p-52, -0x17B627817A1496p-106},
    {0x1E502EE78B3FF6p-52, 0x139E8980A9CC8Fp-107},
    {0x1E7A51FBC74C83p-52, 0x12D522CA0C8DE2p-106},
    {0x1EA4AFA2A490DAp-52, -0x1E9C23179C2893p-106},
    {0x1ECF482D8E67F1p-52, -0x1C93F3B411AD8Cp-106},
    {0x1EFA1BEE615A27p-52, 0x1DC7F486A4B6B0p-106},
    {0x1F252B376BBA97p-52, 0x13A1A5BF0D8E43p-106},
    {0x1F50765B6E4540p-52, 0x19D3E12DD8A18Bp-106},
    {0x1F7BFDAD9CBE14p-52, -0x1DBB12D006350Ap-106},
    {0x1FA7C1819E90D8p-52, 0x174853F3A5931Ep-107},
    {0x1FD3C22B8F71F1p-52, 0x12EB74966579E7p-109},
};

constexpr double kInvLn2Over128 = 0x171547652B82FEp-45;  // 128 / ln 2
constexpr double kLn2Over128Hi = 0x162E42FEFA3A00p-60;   // 46 bits: k * hi is exact
constexpr double kLn2Over128Lo = -0x10CA86C3898D00p-108;
// Adding 1.5 * 2^63 rounds to an integer held in the low bits of the significand.
constexpr double kRoundingShifter = 0x1.8p63;

long double Exp(Pair t) {
  const long double shifted = t.hi * kInvLn2Over128 + kRoundingShifter;
  std::uint64_t significand;
  std::memcpy(&significand, &shifted, sizeof significand);
  const std::int64_t k = static_cast<std::int64_t>(significand - 0xC000000000000000u);
  const long double kd = shifted - kRoundingShifter;
  const long double s = ((t.hi - kd * kLn2Over128Hi) - kd * kLn2Over128Lo) + t.lo;

  // e^s - 1 to degree 6; the next term is below 2^-71.
  const long double s2 = s * s;
  const long double expm1 =
      s + s2 * (0.5 + s * (1.0 / 6) + s2 * ((1.0 / 24 + s * (1.0 / 120)) + s2 * (1.0 / 720)));
  const ExpRow& row = kExp2Table[k & 127];
  // 2^(j/128) = hi + lo, so the product with 1 + expm1 needs lo * expm1 too.
  const long double power = static_cast<long double>(row.hi) + row.lo;
  const long double mantissa = row.hi + (row.lo + power * expm1);

  // 2^K in two double factors, each within the normal range (|K| <= 1025).
  const std::int64_t scale_exponent = k >> 7;
  const std::int64_t half = scale_exponent >> 1;
  const double scale_low = std::bit_cast<double>(static_cast<std::uint64_t>(half + 1023) << 52);
  const double scale_high =
      std::bit_cast<double>(static_cast<std::uint64_t>(scale_exponent - half + 1023) << 52);
  return mantissa * scale_low * scale_high;
}

// e^(y ln base), negated on request; the overflow and underflow bounds are
// |t| >= 709.78125 (45426/64), i.e. 0xB172 in the top 16 bits of a t in [512, 1024).
long double PowLogarithmic(double base, double y, bool negate, double x,
                           MathErrorReporter& reporter) {
  constexpr double kBound = 709.78125;
  const Pair ln = Log(base);
  const Pair head = SplitHead11(ln.hi);
  const long double tail = head.lo + ln.lo;  // below 2^-11 |ln|: y * tail keeps 75 bits of t
  const Pair t = FastTwoSum(y * head.hi, y * tail);  // the first product is exact
  if (t.hi >= kBound)
    return RaiseMathError(MathErrorKind::Overflow, "pow", x, y, kInfinity, reporter);
  if (t.hi <= -kBound)
    return RaiseMathError(MathErrorKind::Underflow, "pow", x, y, 0, reporter);
  const long double result = Exp(t);
  return negate ? -result : result;
}

}  // namespace

const char* MathErrorKindName(MathErrorKind kind) {
  switch (kind) {
    case MathErrorKind::Domain:
      return "DOMAIN";
    case MathErrorKind::Sing:
      return "SING";
    case MathErrorKind::Overflow:
      return "OVERFLOW";
    case MathErrorKind::Underflow:
      return "UNDERFLOW";
    case MathErrorKind::TLoss:
      return "TLOSS";
    case MathErrorKind::PLoss:
      return "PLOSS";
  }
  return "";
}

long double MathErrorHook(MathErrorRecord& record, MathErrorReporter& reporter) {
  switch (record.kind) {
    case MathErrorKind::Underflow:
      record.value = 0;
      break;
    case MathErrorKind::TLoss:
      break;
    default:
      reporter.ShowMathError(std::string(record.function) + ": " + MathErrorKindName(record.kind) +
                             " error");
      break;
  }
  return record.value;
}

long double Sin(double angle) {
  if (!TrigArgumentInRange(angle))
    return TotalLossOfPrecision("sin", angle);
  return ToLongDouble(CorrectlyRoundedSin(angle));
}

long double Cos(double angle) {
  if (!TrigArgumentInRange(angle))
    return TotalLossOfPrecision("cos", angle);
  return ToLongDouble(CorrectlyRoundedCos(angle));
}

SineCosine SinCos(double angle) {
  if (!TrigArgumentInRange(angle))
    return {TotalLossOfPrecision("sin", angle), TotalLossOfPrecision("cos", angle)};
  const SineCosineParts parts = CorrectlyRoundedSinCos(angle);
  return {ToLongDouble(parts.sine), ToLongDouble(parts.cosine)};
}

long double Tan(double angle) {
  if (!TrigArgumentInRange(angle))
    return TotalLossOfPrecision("tan", angle);
  return ToLongDouble(CorrectlyRoundedTan(angle));
}

long double Atan(double x) {
  return atanl(x);
}

long double Sqrt(double x, MathErrorReporter& reporter) {
  // NaNs and +-0 come back as they are; every other argument with the sign
  // bit set, -inf included, is outside the domain.
  if (std::isnan(x) || x == 0)
    return x;
  if (std::signbit(x)) {
    return RaiseMathError(MathErrorKind::Domain, "sqrt", x, 0, kQuietNaN, reporter);
  }
  return sqrtl(x);
}

double Fabs(double x) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & 0x7FFFFFFFFFFFFFFFu);
}

long double Pow(double x, double y, MathErrorReporter& reporter) {
  const std::uint64_t x_bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t y_bits = std::bit_cast<std::uint64_t>(y);
  const int x_exponent = static_cast<int>((x_bits >> 52) & 0x7FF);
  const int y_exponent = static_cast<int>((y_bits >> 52) & 0x7FF);
  const auto fail = [&](MathErrorKind kind, long double value) {
    return RaiseMathError(kind, "pow", x, y, value, reporter);
  };

  if ((x_bits << 1) == 0) {  // +-0
    const auto y_top = static_cast<std::int16_t>(y_bits >> 48);
    if (y_top > 0)
      return 0;
    return fail(MathErrorKind::Domain, y_top == 0 ? 1 : kInfinity);
  }
  if (x_exponent == 0x7FF) {
    return std::signbit(y) ? fail(MathErrorKind::Underflow, 0)
                           : fail(MathErrorKind::Overflow, kInfinity);
  }
  if (y_exponent == 0)
    return 1;
  if (y_exponent == 0x7FF)
    return fail(MathErrorKind::Overflow, kInfinity);

  // y is finite and nonzero. Integer test on the bits: below 1 it is not an
  // integer, from 2^52 on it is; in between, the fraction bits below the units
  // must be clear.
  const std::uint64_t significand = (y_bits & 0xFFFFFFFFFFFFFu) | (1ull << 52);
  const int units_shift = 1075 - y_exponent;  // position of the units bit in the significand
  bool is_integer = false;
  bool is_odd = false;
  if (units_shift < 0) {
    is_integer = true;  // and even
  } else if (units_shift <= 52) {
    is_integer = (significand & ((1ull << units_shift) - 1)) == 0;
    is_odd = is_integer && ((significand >> units_shift) & 1) != 0;
  }
  const bool negative_base = std::signbit(x);

  if (!is_integer || y_exponent >= 1023 + 63) {
    if (negative_base)
      return fail(MathErrorKind::Domain, kQuietNaN);
    return PowLogarithmic(x, y, false, x, reporter);
  }

  if (y_exponent < 1023 + 12) {  // |y| < 4096
    // Range test: b is about 32 log2|x| (biased exponent e, top four fraction
    // bits f); the test passes when b * 2^(k+1) fits a signed 16-bit number,
    // with 2^k <= |y| < 2^(k+1). A subnormal x (e = 0) never passes.
    const int highest_bit = y_exponent - 1023;
    const std::int64_t b = 32 * (x_exponent - 1023) + 2 * static_cast<int>((x_bits >> 48) & 0xF);
    const std::int64_t scaled = b * (std::int64_t{2} << highest_bit);
    if (scaled >= -32768 && scaled <= 32767) {
      // Passing the test bounds |x|^|y| between 2^-1024 and 2^1640, so the
      // squaring neither overflows nor underflows the extended range and 1/r
      // is a normal extended value; the result may still lie beyond the double
      // range, which its store then faults on.
      const unsigned magnitude = static_cast<unsigned>(significand >> units_shift);
      const long double base = x;
      long double r = base;
      for (int bit = highest_bit - 1; bit >= 0; --bit) {
        r *= r;
        if ((magnitude >> bit) & 1)
          r *= base;
      }
      return std::signbit(y) ? 1 / r : r;
    }
  }
  return PowLogarithmic(Fabs(x), y, negative_base && is_odd, x, reporter);
}

}  // namespace calc5
