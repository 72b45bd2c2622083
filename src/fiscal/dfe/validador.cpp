/*
 * Checks document numbers of many kinds (tax numbers, postal codes, barcodes, cards, e-mails) and
 * lays them out for display. A validator holds the type and raw text; Validar cleans the text into
 * doc_, hands it to the check for that type, and judges the outcome by whether msgErro_ stayed
 * empty. Most of the módulo-11 checks share one calculator, calc_, whose settings survive from
 * call to call, so a check sets up weights and rule before using it. ValidarDocumento wraps the
 * whole sequence for a single use and returns the message. The Formatar functions stand apart and
 * do not check what they are given.
 */
#include "fiscal/dfe/validador.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/texto_xml.h"

#include <array>
#include <utility>

// Weights the characters from right to left, stepping from PesoInicial towards PesoFinal (down
// when the final weight is the smaller) and starting over once past it. With weights 2 to 9, the
// ninth character from the right gets 2 again. Results are left in the public fields, and the
// settings are not changed, so a second call can reuse them.
void TZEDiCalcDigito::Calcular()
{
    SomaPonderada = 0;
    DigitoResultado = 0;
    RestoDivisao = 0;
    const bool sobe = PesoFinal >= PesoInicial;
    const int menor = std::min(PesoInicial, PesoFinal);
    const int maior = std::max(PesoInicial, PesoFinal);
    // A PesoAtual inside the range picks the weight of the last character; a value outside it,
    // such as the 0 set by CalculoPadrao, means start at PesoInicial.
    int peso = (PesoAtual >= menor && PesoAtual <= maior) ? PesoAtual : PesoInicial;
    for (qsizetype i = TextoDigitos.size() - 1; i >= 0; --i) {
        // Subtracting 48 turns '0' to '9' into 0 to 9 and also gives capital letters a value, 'A'
        // being 65 - 48 = 17, which the alphanumeric CNPJ depends on. Lower-case letters would
        // give other values, so the text must be upper-cased beforehand.
        int produto = (TextoDigitos.at(i).unicode() - 48) * peso;
        // Under módulo 10 a two-digit product counts as the sum of its digits: 7 * 2 = 14 adds 1 +
        // 4 = 5.
        if (RegraDigito == rdModulo10 && produto > 9)
            produto = produto / 10 + produto % 10;
        SomaPonderada += produto;
        peso += sobe ? 1 : -1;
        if ((sobe && peso > PesoFinal) || (!sobe && peso < PesoFinal))
            peso = PesoInicial;
    }
    switch (RegraDigito) {
    case rdModulo11:
        RestoDivisao = SomaPonderada % 11;
        // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become
        // 0; a remainder of 3 gives 8.
        DigitoResultado = RestoDivisao < 2 ? 0 : 11 - RestoDivisao;
        break;
    // Arrives at the same digit as rdModulo11 by another route: remainder 0 gives 11 and remainder
    // 1 gives 10, and both are then set to 0.
    case rdModulo11Alternativo:
        RestoDivisao = SomaPonderada % 11;
        DigitoResultado = 11 - RestoDivisao;
        if (DigitoResultado > 9)
            DigitoResultado = 0;
        break;
    case rdModulo10:
        RestoDivisao = SomaPonderada % 10;
        // A remainder of 0 gives 10 here, which the next test turns into 0.
        DigitoResultado = 10 - RestoDivisao;
        if (DigitoResultado > 9)
            DigitoResultado = 0;
        break;
    }
}

// Restores weights 2 to 9 under módulo 11. Checks sharing a calculator call this first because an
// earlier one may have left other limits behind, as validarCPF does with its final weight of 11.
void TZEDiCalcDigito::CalculoPadrao()
{
    PesoInicial = 2;
    PesoFinal = 9;
    PesoAtual = 0;
    RegraDigito = rdModulo11;
}

// Sets only the text and the weight limits; the rule and starting weight are those of a newly
// built TZEDiCalcDigito.
QString DigitoModulo11(const QString& digitos, int pesoInicial, int pesoFinal)
{
    TZEDiCalcDigito c;
    c.TextoDigitos = digitos;
    c.PesoInicial = pesoInicial;
    c.PesoFinal = pesoFinal;
    c.Calcular();
    return QString::number(c.DigitoResultado);
}

namespace {

// Searched with contains, so the dots matter: an eleven-digit text cannot match across two groups.
// Callers check length and digits first, since a shorter run such as "111" would also be found.
const QString kRepetidos = QStringLiteral("11111111111.22222222222.33333333333.44444444444.55555555555."
                                          "66666666666.77777777777.88888888888.99999999999.00000000000");

// Holds the 27 federative units plus "EX", which is accepted here although no postal range belongs
// to it. The comparison is exact, so codes must arrive in capitals.
const std::array<QLatin1StringView, 28> kUFsValidas = {
    QLatin1StringView("AC"), QLatin1StringView("AL"), QLatin1StringView("AP"), QLatin1StringView("AM"),
    QLatin1StringView("BA"), QLatin1StringView("CE"), QLatin1StringView("DF"), QLatin1StringView("ES"),
    QLatin1StringView("GO"), QLatin1StringView("MA"), QLatin1StringView("MT"), QLatin1StringView("MS"),
    QLatin1StringView("MG"), QLatin1StringView("PA"), QLatin1StringView("PB"), QLatin1StringView("PR"),
    QLatin1StringView("PE"), QLatin1StringView("PI"), QLatin1StringView("RJ"), QLatin1StringView("RN"),
    QLatin1StringView("RS"), QLatin1StringView("RO"), QLatin1StringView("RR"), QLatin1StringView("SC"),
    QLatin1StringView("SP"), QLatin1StringView("SE"), QLatin1StringView("TO"), QLatin1StringView("EX")};

// One inclusive range of postal codes and its state. The limits are text of eight digits, so
// comparing them as strings orders them as numbers would, leading zeros included.
struct FaixaCEP
{
    const char* de;
    const char* ate;
    const char* uf;
};
// A state may own more than one range: AM lies on both sides of RR, and DF and GO alternate. A
// search for a state must therefore go on after a range of that state fails to match. Codes in no
// range, such as 78950000, are refused.
constexpr FaixaCEP kFaixasCEP[] = {
    {"01000000", "19999999", "SP"}, {"20000000", "28999999", "RJ"}, {"29000000", "29999999", "ES"},
    {"30000000", "39999999", "MG"}, {"40000000", "48999999", "BA"}, {"49000000", "49999999", "SE"},
    {"50000000", "56999999", "PE"}, {"57000000", "57999999", "AL"}, {"58000000", "58999999", "PB"},
    {"59000000", "59999999", "RN"}, {"60000000", "63999999", "CE"}, {"64000000", "64999999", "PI"},
    {"65000000", "65999999", "MA"}, {"66000000", "68899999", "PA"}, {"68900000", "68999999", "AP"},
    {"69000000", "69299999", "AM"}, {"69300000", "69399999", "RR"}, {"69400000", "69899999", "AM"},
    {"69900000", "69999999", "AC"}, {"70000000", "72799999", "DF"}, {"72800000", "72999999", "GO"},
    {"73000000", "73699999", "DF"}, {"73700000", "76799999", "GO"}, {"76800000", "76999999", "RO"},
    {"77000000", "77999999", "TO"}, {"78000000", "78899999", "MT"}, {"79000000", "79999999", "MS"},
    {"80000000", "87999999", "PR"}, {"88000000", "89999999", "SC"}, {"90000000", "99999999", "RS"}};

// The GS1 prefix allocation, merged into ranges.
constexpr std::pair<int, int> kPrefixosGS1[] = {
    {0, 139},   {200, 380}, {383, 383}, {385, 385}, {387, 387}, {389, 389}, {400, 440}, {450, 471},
    {474, 509}, {520, 521}, {528, 531}, {535, 535}, {539, 549}, {560, 560}, {569, 579}, {590, 590},
    {594, 594}, {599, 601}, {603, 604}, {608, 609}, {611, 611}, {613, 613}, {615, 616}, {618, 629},
    {640, 649}, {690, 709}, {729, 746}, {750, 750}, {754, 755}, {759, 771}, {773, 773}, {775, 775},
    {777, 780}, {784, 784}, {786, 786}, {789, 790}, {800, 850}, {858, 860}, {865, 865}, {867, 880},
    {884, 885}, {888, 888}, {890, 890}, {893, 893}, {896, 896}, {899, 919}, {930, 951}, {955, 955},
    {958, 958}, {960, 969}, {977, 984}, {990, 999}};

// Supplies the subject of the "não pode ser vazio" message; a value outside the listed types gives
// an empty text.
QString nomeTipo(TZEDiValTipoDocto t)
{
    switch (t) {
    case docCPF:
        return QStringLiteral("CPF");
    case docCNPJ:
        return QStringLiteral("CNPJ");
    case docUF:
        return QStringLiteral("UF");
    case docInscEst:
        return QStringLiteral("Inscrição Estadual");
    case docNumCheque:
        return QStringLiteral("Número de Cheque");
    case docPIS:
        return QStringLiteral("PIS");
    case docCEP:
        return QStringLiteral("CEP");
    case docCartaoCredito:
        return QStringLiteral("Número de Cartão");
    case docSuframa:
        return QStringLiteral("SUFRAMA");
    case docGTIN:
        return QStringLiteral("GTIN");
    case docRenavam:
        return QStringLiteral("Renavam");
    case docEmail:
        return QStringLiteral("E-Mail");
    case docCNH:
        return QStringLiteral("Carteira Nacional de Habilitação");
    case docPrefixoGTIN:
        return QStringLiteral("Prefixo do Código GTIN");
    case docCAEPF:
        return QStringLiteral("CAEPF");
    case docPlacaMercosul:
        return QStringLiteral("Placa");
    case docCNS:
        return QStringLiteral("Número Cartão Nacional do SUS");
    }
    return {};
}

// SomenteLetrasENumeros drops the other characters, so an unchanged size means there were none to
// drop. Empty text is refused explicitly, as its size would match too.
bool letrasOuDigitos(const QString& s)
{
    return !s.isEmpty() && SomenteLetrasENumeros(s).size() == s.size();
}

// Does no checking of its own: the index must exist and the character must be a digit, which
// callers ensure with ApenasDigitos beforehand.
int digito(const QString& s, int i)
{
    return s.at(i).unicode() - '0';
}

} // namespace

// The message starts out filled because an empty one means valid; a document that was not checked
// yet must not look accepted.
TZEDiValidador::TZEDiValidador()
{
    msgErro_ = QStringLiteral("Função Validar não foi chamada");
}

void TZEDiValidador::setTipoDocto(TZEDiValTipoDocto tipo)
{
    tipo_ = tipo;
}

// Puts the "not called" message back, so the outcome for the previous document cannot be taken for
// this one's.
void TZEDiValidador::setDocumento(const QString& documento)
{
    documento_ = documento;
    msgErro_ = QStringLiteral("Função Validar não foi chamada");
}

// Pads doc_ itself, so the length test that follows and a later FormatarDocumento both see the
// zeros. Without AjustarTamanho a short number fails on its length.
void TZEDiValidador::ajustar(int tamanho)
{
    if (AjustarTamanho)
        doc_ = ZerosEsquerda(doc_, tamanho);
}

QString TZEDiValidador::comDigito(const QString& msg, const QString& separador, const QString& digito) const
{
    return ExibeDigitoCorreto ? msg + separador + digito : msg;
}

// Returns true only when msgErro_ is still empty after the check. On failure OnMsgErro is called
// before the optional exception, so the handler gets the message even when RaiseExcept is set.
bool TZEDiValidador::Validar()
{
    msgErro_.clear();
    digitoObtido_.clear();
    // An e-mail is only trimmed here; dropping the IgnorarChar characters or changing case would
    // alter the address.
    if (tipo_ == docEmail) {
        doc_ = documento_.trimmed();
    } else {
        QString d;
        for (const QChar c : documento_)
            if (!IgnorarChar.contains(c))
                d += c;
        doc_ = d.toUpper().trimmed();
    }
    // With PermiteVazio an empty text is valid and no type check runs, so the checks below can
    // rely on at least one character.
    if (doc_.isEmpty()) {
        if (!PermiteVazio)
            msgErro_ = nomeTipo(tipo_) + QStringLiteral(" não pode ser vazio.");
    } else {
        switch (tipo_) {
        case docCPF:
            validarCPF();
            break;
        case docCNPJ:
            validarCNPJ();
            break;
        case docUF:
            validarUF(doc_);
            break;
        case docInscEst:
            validarIE();
            break;
        case docNumCheque:
            validarCheque();
            break;
        case docPIS:
            validarPIS();
            break;
        case docCEP:
            validarCEP();
            break;
        case docCartaoCredito:
            validarCartao();
            break;
        case docSuframa:
            validarSuframa();
            break;
        case docGTIN:
            validarGTIN();
            break;
        case docRenavam:
            validarRenavam();
            break;
        case docEmail:
            validarEmail();
            break;
        case docCNH:
            validarCNH();
            break;
        case docPrefixoGTIN:
            validarPrefixoGTIN();
            break;
        case docCAEPF:
            validarCAEPF();
            break;
        case docPlacaMercosul:
            validarPlaca();
            break;
        case docCNS:
            validarCNS();
            break;
        default:
            // Thrown whatever RaiseExcept says, and without passing through OnMsgErro: it reports
            // a wrong type, not a wrong document.
            throw EZEDiException(QStringLiteral("Tipo de documento informado inválido!"));
        }
    }
    if (msgErro_.isEmpty())
        return true;
    if (OnMsgErro)
        OnMsgErro(msgErro_);
    if (RaiseExcept)
        throw EZEDiException(msgErro_);
    return false;
}

void TZEDiValidador::validarCPF()
{
    ajustar(11);
    if (doc_.size() != 11 || !ApenasDigitos(doc_)) {
        msgErro_ = QStringLiteral("CPF deve ter 11 dígitos. (Apenas números)");
        return;
    }
    // Numbers made of one repeated digit satisfy the check digit sum, 11111111111 for example, so
    // they have to be refused by list.
    if (kRepetidos.contains(doc_)) {
        msgErro_ = QStringLiteral("CPF inválido !");
        return;
    }
    calc_.TextoDigitos = doc_.left(9);
    calc_.PesoInicial = 2;
    // A limit of 11 lets the weights run over ten characters without starting over. For 123456789
    // the sum is 210, remainder 1, digit 0; with that 0 appended it is 255, remainder 2, digit 9,
    // so the number must end in 09.
    calc_.PesoFinal = 11;
    calc_.PesoAtual = 0;
    calc_.RegraDigito = rdModulo11;
    calc_.Calcular();
    const int d1 = calc_.DigitoResultado;
    calc_.TextoDigitos = doc_.left(9) + QString::number(d1);
    calc_.Calcular();
    digitoObtido_ = QString::number(d1) + QString::number(calc_.DigitoResultado);
    if (digitoObtido_ != doc_.right(2))
        msgErro_ = comDigito(QStringLiteral("CPF inválido."), QStringLiteral(".. Dígito calculado: "),
                             digitoObtido_);
}

// Common entry test of CNPJ, which may contain letters, and CAEPF, which may not. It fills
// msgErro_ itself, so a caller just returns on false. Fourteen zeros are refused by name because
// for a CNPJ their sum of 0 would yield the matching digits 00.
bool TZEDiValidador::conferirQuatorze(bool aceitaLetras, const QString& nome)
{
    ajustar(14);
    if (doc_.size() != 14 || !(aceitaLetras ? letrasOuDigitos(doc_) : ApenasDigitos(doc_))) {
        msgErro_ = nome + QStringLiteral(" deve ter 14 dígitos. (Apenas números)");
        return false;
    }
    if (doc_ == QString(14, QLatin1Char('0'))) {
        msgErro_ = nome + QStringLiteral(" inválido.");
        return false;
    }
    return true;
}

// For 112223330001 the first sum is 102, remainder 3, digit 8; over 1122233300018 it is 120,
// remainder 10, digit 1, giving the pair 8 and 1. Twelve characters exceed the eight weights, so
// the weights start over at 2.
std::pair<int, int> TZEDiValidador::digitosDoze()
{
    // Two módulo-11 digits over the first twelve characters, the second including the first.
    calc_.CalculoPadrao();
    calc_.TextoDigitos = doc_.left(12);
    calc_.Calcular();
    const int d1 = calc_.DigitoResultado;
    calc_.TextoDigitos = doc_.left(12) + QString::number(d1);
    calc_.Calcular();
    return {d1, calc_.DigitoResultado};
}

void TZEDiValidador::validarCNPJ()
{
    if (!conferirQuatorze(true, QStringLiteral("CNPJ")))
        return;
    const auto [d1, d2] = digitosDoze();
    digitoObtido_ = QString::number(d1) + QString::number(d2);
    // The computed pair consists of digits, so a letter in either of the last two places fails
    // here even though conferirQuatorze lets letters through.
    if (digitoObtido_ != doc_.right(2))
        msgErro_ = comDigito(QStringLiteral("CNPJ inválido."), QStringLiteral(".. Digito calculado: "),
                             digitoObtido_);
}

// Takes the code as a parameter because validarCEP also uses it for Complemento; leaving msgErro_
// untouched is the sign of success.
void TZEDiValidador::validarUF(const QString& uf)
{
    for (const auto& u : kUFsValidas)
        if (uf == u)
            return;
    msgErro_ = QStringLiteral("UF inválido: ") + uf;
}

// The rules per state live in ValidarIEPorUF, with the state passed in Complemento. Its returned
// text becomes the message directly, so an empty text counts as valid.
void TZEDiValidador::validarIE()
{
    msgErro_ = ValidarIEPorUF(doc_, Complemento, AjustarTamanho, ExibeDigitoCorreto, digitoObtido_);
}

void TZEDiValidador::validarCheque()
{
    if (!ApenasDigitos(doc_)) {
        msgErro_ = QStringLiteral("Digite apenas os números do Cheque");
        return;
    }
    calc_.CalculoPadrao();
    // No fixed length is required: everything before the last digit is summed, and the last digit
    // is the one checked.
    calc_.TextoDigitos = doc_.left(doc_.size() - 1);
    calc_.Calcular();
    digitoObtido_ = QString::number(calc_.DigitoResultado);
    if (digitoObtido_ != doc_.right(1))
        msgErro_ = comDigito(QStringLiteral("Número de Cheque inválido."),
                             QStringLiteral(".. Dígito correto: "), digitoObtido_);
}

void TZEDiValidador::validarPIS()
{
    ajustar(11);
    if (doc_.size() != 11 || !ApenasDigitos(doc_)) {
        msgErro_ = QStringLiteral("PIS deve ter 11 dígitos. (Apenas números)");
        return;
    }
    calc_.CalculoPadrao();
    calc_.RegraDigito = rdModulo11Alternativo;
    calc_.TextoDigitos = doc_.left(10);
    calc_.Calcular();
    digitoObtido_ = QString::number(calc_.DigitoResultado);
    if (digitoObtido_ != doc_.right(1))
        msgErro_ = comDigito(QStringLiteral("PIS inválido."), QStringLiteral(".. Dígito calculado: "),
                             digitoObtido_);
}

void TZEDiValidador::validarCEP()
{
    ajustar(8);
    if (doc_.size() != 8 || !ApenasDigitos(doc_)) {
        msgErro_ = QStringLiteral("CEP deve ter 8 dígitos. (Apenas números)");
        return;
    }
    // The state is optional and narrows the ranges when given. Unlike doc_ it is not upper-cased,
    // so it must come in capitals. "EX" passes validarUF but has no range, so it ends in the
    // message for that state.
    const QString uf = Complemento.trimmed();
    if (!uf.isEmpty()) {
        validarUF(uf);
        if (!msgErro_.isEmpty())
            return;
    }
    for (const auto& f : kFaixasCEP) {
        if (doc_ >= QLatin1StringView(f.de) && doc_ <= QLatin1StringView(f.ate) &&
            (uf.isEmpty() || uf == QLatin1StringView(f.uf)))
            return;
    }
    msgErro_ = uf.isEmpty() ? QStringLiteral("CEP inválido !")
                            : QStringLiteral("CEP inválido para ") + uf + QStringLiteral(" !");
}

void TZEDiValidador::validarCartao()
{
    if (!ApenasDigitos(doc_)) {
        msgErro_ = QStringLiteral("Cartão deve ter apenas Números");
        return;
    }
    int soma = 0;
    for (qsizetype i = 0; i < doc_.size() - 1; ++i) {
        // Places are counted from the left, and the first, third, fifth and so on are doubled. A
        // product of two digits adds its digits: 8 * 2 = 16 counts as 7.
        const int p = digito(doc_, int(i)) * (i % 2 == 0 ? 2 : 1);
        soma += p / 10 + p % 10;
    }
    // The outer % 10 covers a sum that is already a multiple of ten: 40 gives 10, then 0, while 37
    // gives 3.
    digitoObtido_ = QString::number((10 - soma % 10) % 10);
    if (digitoObtido_ != doc_.right(1))
        msgErro_ = comDigito(QStringLiteral("Numero do Cartão Inválido."),
                             QStringLiteral(".. Dígito calculado: "), digitoObtido_);
}

void TZEDiValidador::validarSuframa()
{
    if (doc_.size() <= 8 || !ApenasDigitos(doc_)) {
        msgErro_ = QStringLiteral("Código SUFRAMA deve ter no mínimo 9 dígitos. (Apenas números)");
        return;
    }
    calc_.CalculoPadrao();
    calc_.TextoDigitos = doc_.left(8);
    calc_.Calcular();
    digitoObtido_ = QString::number(calc_.DigitoResultado);
    // The check digit is the ninth character, not the last: in a longer number whatever follows it
    // is not examined.
    if (digitoObtido_ != doc_.mid(8, 1))
        msgErro_ = comDigito(QStringLiteral("Número SUFRAMA inválido."),
                             QStringLiteral(" Dígito calculado: "), digitoObtido_);
}

void TZEDiValidador::validarGTIN()
{
    if (!ApenasDigitos(doc_)) {
        msgErro_ = QStringLiteral("Código GTIN inválido, o código GTIN deve conter somente números.");
        return;
    }
    const auto n = doc_.size();
    if (n != 8 && n != 12 && n != 13 && n != 14) {
        msgErro_ = QStringLiteral("Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.");
        return;
    }
    // DigitoGTIN does not verify its input, which is why the digit and length tests come first.
    digitoObtido_ = QString::number(DigitoGTIN(doc_.left(n - 1).toStdString()));
    if (digitoObtido_ != doc_.right(1))
        msgErro_ = comDigito(QStringLiteral("Código GTIN inválido."), QStringLiteral(" Dígito calculado: "),
                             digitoObtido_);
}

void TZEDiValidador::validarRenavam()
{
    ajustar(11);
    if (doc_.size() != 11 || !ApenasDigitos(doc_)) {
        msgErro_ = QStringLiteral("RENAVAM deve ter 11 dígitos. (Apenas números)");
        return;
    }
    // The weights are written as text in the order of the digits, leftmost first, and read with
    // the same digito helper.
    const QString pesos = QStringLiteral("3298765432");
    int soma = 0;
    for (int i = 0; i < 10; ++i)
        soma += digito(doc_, i) * digito(pesos, i);
    // Multiplying by 10 before taking the remainder replaces the subtraction from 11: a sum of 25
    // gives 250 % 11 = 8, equal to 11 - 3. A result of 10 becomes 0.
    int dv = soma * 10 % 11;
    if (dv == 10)
        dv = 0;
    digitoObtido_ = QString::number(dv);
    if (digitoObtido_ != doc_.right(1))
        msgErro_ = comDigito(QStringLiteral("RENAVAM inválido."), QStringLiteral(".. Dígito calculado: "),
                             digitoObtido_);
}

void TZEDiValidador::validarEmail()
{
    // Works on the raw text rather than the trimmed doc_, so a space before or after the address
    // makes it invalid, space being among the forbidden characters.
    const QString e = documento_;
    if (e.isEmpty()) {
        msgErro_ = QStringLiteral("e-mail não pode ser vazio!");
        return;
    }
    if (e.size() <= 7) {
        msgErro_ = QStringLiteral("e-mail não pode conter menos do que 8 caracteres!");
        return;
    }
    static const QString proibidos =
        QStringLiteral(" àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:\\|#$%&§!()][{}<>˜ˆ´ªº+¹²³");
    const qsizetype arroba = e.indexOf(QLatin1Char('@'));
    // The order of the conditions protects the at() calls: exactly one '@' that is not the last
    // character guarantees a character at arroba + 1. The final condition asks for a dot after the
    // '@', since indexOf gives -1 for an address like "a.b@hostname".
    bool ok = e.count(QLatin1Char('@')) == 1 && e.contains(QLatin1Char('.')) &&
              !e.contains(QStringLiteral("..")) && !QStringLiteral(".@").contains(e.front()) &&
              !QStringLiteral(".@").contains(e.back()) && e.at(arroba + 1) != QLatin1Char('.') &&
              (arroba == 0 || e.at(arroba - 1) != QLatin1Char('.')) &&
              e.indexOf(QLatin1Char('.'), arroba) > arroba;
    for (const QChar c : e)
        if (proibidos.contains(c))
            ok = false;
    if (!ok)
        msgErro_ = QStringLiteral("e-mail inválido!");
}

void TZEDiValidador::validarCNH()
{
    if (doc_.size() != 11 || !ApenasDigitos(doc_)) {
        msgErro_ = QStringLiteral("C.N.H. deve ter 11 dígitos. (Apenas números)");
        return;
    }
    if (kRepetidos.contains(doc_)) {
        msgErro_ = QStringLiteral("C.N.H. não deve conter números repetidos !");
        return;
    }
    int soma = 0;
    for (int i = 0; i < 9; ++i)
        soma += digito(doc_, i) * (9 - i);
    int dv1 = soma % 11;
    int desconto = 0;
    // Must be tested before dv1 is set to 0 below: a first remainder of 10 also takes 2 off the
    // second digit.
    if (dv1 == 10)
        desconto = 2;
    if (dv1 > 9)
        dv1 = 0;
    soma = 0;
    for (int i = 0; i < 9; ++i)
        soma += digito(doc_, i) * (i + 1);
    // The deduction can make the value negative, hence the added 11. With a remainder of 1 and a
    // deduction of 2, -1 becomes 10, which is then reduced to 0.
    int dv2 = soma % 11 - desconto;
    if (dv2 < 0)
        dv2 += 11;
    if (dv2 > 9)
        dv2 = 0;
    digitoObtido_ = QString::number(dv1) + QString::number(dv2);
    if (digitoObtido_ != doc_.right(2))
        msgErro_ = QStringLiteral("C.N.H. Inválida !!");
}

// The GTIN check comes first so that the prefix is taken from a code of known length with digits
// only; its message is kept if it fails.
void TZEDiValidador::validarPrefixoGTIN()
{
    validarGTIN();
    if (!msgErro_.isEmpty())
        return;
    const QString c = ZerosEsquerda(doc_, 14);
    // Padding to 14 places lines the lengths up. Six leading zeros mark an eight-digit code, whose
    // prefix starts at index 6; otherwise index 0 is skipped, so a 13-digit code starting with 789
    // becomes 0789... and yields 789, found in the range 789 to 790.
    const QString prefixo = c.left(6) == QStringLiteral("000000") ? c.mid(6, 3) : c.mid(1, 3);
    const int p = prefixo.toInt();
    for (const auto& [de, ate] : kPrefixosGS1)
        if (p >= de && p <= ate)
            return;
    msgErro_ = QStringLiteral("Prefixo \"%1\" do GTIN \"%2\" informado inválido").arg(prefixo, doc_);
}

void TZEDiValidador::validarCAEPF()
{
    if (!conferirQuatorze(false, QStringLiteral("CAEPF")))
        return;
    const auto [d1, d2] = digitosDoze();
    // CAEPF shifts the ordinary pair by 12 and keeps two places: digits 9 and 1 give 91 + 12 =
    // 103, then 3, written "03". The largest total is 111, so one subtraction is enough.
    int par = 10 * d1 + d2 + 12;
    if (par >= 100)
        par -= 100;
    digitoObtido_ = QStringLiteral("%1").arg(par, 2, 10, QLatin1Char('0'));
    if (digitoObtido_ != doc_.right(2))
        msgErro_ = comDigito(QStringLiteral("CAEPF inválido."), QStringLiteral(".. Digito calculado: "),
                             digitoObtido_);
}

// Tests just the length and the kind of characters; the order of letters and digits is not
// examined.
void TZEDiValidador::validarPlaca()
{
    if (doc_.size() != 7 || !letrasOuDigitos(doc_))
        msgErro_ = QStringLiteral("Placa deve ter 7 dígitos. (Somente letras e números)");
}

void TZEDiValidador::validarCNS()
{
    ajustar(15);
    if (doc_.size() != 15) {
        msgErro_ = QStringLiteral("O número do Cartão Nacional do SUS deve ter 15 dígitos");
        return;
    }
    // Fifteen places holding something other than digits make a number that is wrong, not short.
    const QChar primeiro = doc_.at(0);
    // Remains false for a first digit other than 1, 2, 7, 8 or 9, which includes a number that
    // ajustar had to fill with leading zeros.
    bool valido = false;
    if (!ApenasDigitos(doc_)) {
        valido = false;
    } else if (primeiro == QLatin1Char('1') || primeiro == QLatin1Char('2')) {
        int soma = 0;
        for (int i = 0; i < 11; ++i)
            soma += digito(doc_, i) * (15 - i);
        int resto = soma % 11;
        QString esperado;
        // A remainder of 1 would need the digit 10, so the number carries "001" instead of "000".
        // That extra 1 stands at weight 2, hence the 2 added: the remainder becomes 3 and the last
        // digit 8.
        if (11 - resto == 10) {
            soma += 2;
            resto = soma % 11;
            esperado = doc_.left(11) + QStringLiteral("001") + QString::number(11 - resto);
        } else {
            esperado = doc_.left(11) + QStringLiteral("000") + QString::number(resto < 2 ? 0 : 11 - resto);
        }
        valido = esperado == doc_;
    } else if (primeiro == QLatin1Char('7') || primeiro == QLatin1Char('8') || primeiro == QLatin1Char('9')) {
        int soma = 0;
        for (int i = 0; i < 15; ++i)
            soma += digito(doc_, i) * (15 - i);
        // Numbers of this group have no separate check digit to rebuild; the weighted sum of all
        // fifteen digits, weights 15 down to 1, must be a multiple of 11.
        valido = soma % 11 == 0;
    }
    if (!valido)
        msgErro_ = QStringLiteral("O número do Cartão Nacional do SUS informado é inválido!");
}

// Formats doc_, which is filled by Validar and not by setDocumento, so Validar has to run first
// for the current document. Types without a layout of their own return the cleaned text.
QString TZEDiValidador::FormatarDocumento() const
{
    switch (tipo_) {
    case docCPF:
        return FormatarCPF(doc_);
    case docCNPJ:
        return FormatarCNPJ(doc_);
    case docInscEst:
        return FormatarIE(doc_, Complemento);
    case docNumCheque:
        return FormatarCheque(doc_);
    case docPIS:
        return FormatarPIS(doc_);
    case docCEP:
        return FormatarCEP(doc_);
    case docSuframa:
        return FormatarSUFRAMA(doc_);
    case docCAEPF:
        return FormatarCAEPF(doc_);
    case docPlacaMercosul:
        return FormatarPlaca(doc_);
    default:
        return doc_;
    }
}

// Uses a new validator for each call, so no setting carries over between documents. The answer is
// the message, empty when the document is valid; complemento carries the state for the types that
// need one.
QString ValidarDocumento(TZEDiValTipoDocto tipo, const QString& documento, const QString& complemento)
{
    TZEDiValidador v;
    v.setTipoDocto(tipo);
    v.setDocumento(documento);
    v.Complemento = complemento;
    v.Validar();
    return v.MensagemErro();
}

QString ValidarCPF(const QString& documento)
{
    return ValidarDocumento(docCPF, documento);
}
QString ValidarCNPJ(const QString& documento)
{
    return ValidarDocumento(docCNPJ, documento);
}
QString ValidarInscEstadual(const QString& ie, const QString& uf)
{
    return ValidarDocumento(docInscEst, ie, uf);
}
QString ValidarGTIN(const QString& documento)
{
    return ValidarDocumento(docGTIN, documento);
}
// Works for any body length by anchoring the weights at the right: the last character weighs 3,
// the one before it 1, and so on. For 123456789012 the sum is 92, rounded up to 100, giving 8; a
// sum of 90 stays 90 and gives 0.
int DigitoGTIN(std::string_view corpo)
{
    int soma = 0;
    for (size_t i = 0; i < corpo.size(); ++i)
        soma += (corpo[i] - '0') * ((13 - corpo.size() + i) % 2 == 0 ? 3 : 1);
    return (soma + 9) / 10 * 10 - soma;
}
QString ValidarPrefixoGTIN(const QString& documento)
{
    return ValidarDocumento(docPrefixoGTIN, documento);
}

// Chooses by length alone, so a text of eleven characters or fewer, even an empty one, is answered
// with the messages of the CPF check.
QString ValidarCNPJouCPF(const QString& documento)
{
    // The letters of an alphanumeric CNPJ count among its fourteen places.
    return SomenteLetrasENumeros(documento).size() > 11 ? ValidarCNPJ(documento) : ValidarCPF(documento);
}

// Mask literals are written even after the text runs out, so "12" in "99.99" gives "12.";
// characters beyond the last place are dropped. Callers pad the text first to fill the mask.
static QString preencherMascara(const QString& texto, const QString& mascara)
{
    // Masks written with "9" are filled left to right with the characters of the text.
    QString out;
    qsizetype i = 0;
    for (const QChar m : mascara) {
        if (m == QLatin1Char('9')) {
            if (i < texto.size())
                out += texto.at(i++);
        } else {
            out += m;
        }
    }
    return out;
}

QString FormatarCPF(const QString& documento)
{
    return preencherMascara(ZerosEsquerda(SomenteNumeros(documento), 11), QStringLiteral("999.999.999-99"));
}

QString FormatarCNPJ(const QString& documento)
{
    return preencherMascara(ZerosEsquerda(SomenteLetrasENumeros(documento), 14),
                            QStringLiteral("99.999.999/9999-99"));
}

// Does not pad, because the length is what tells the two apart; a text of any other length comes
// back exactly as received.
QString FormatarCNPJouCPF(const QString& documento)
{
    const QString d = SomenteLetrasENumeros(documento);
    if (d.size() == 11)
        return FormatarCPF(d);
    if (d.size() == 14)
        return FormatarCNPJ(d);
    return documento;
}

QString FormatarCAEPF(const QString& documento)
{
    return preencherMascara(ZerosEsquerda(SomenteLetrasENumeros(documento), 14),
                            QStringLiteral("999.999.999/999-99"));
}

QString FormatarPlaca(const QString& placa)
{
    const QString p = placa.trimmed().toUpper();
    return p.left(3) + QLatin1Char('-') + p.mid(3, 4);
}

// Pads to seven places and sets off the last as the digit: "12345" becomes "001234-5".
QString FormatarCheque(const QString& numero)
{
    const QString n = ZerosEsquerda(numero.trimmed(), 7);
    return n.left(6) + QLatin1Char('-') + n.mid(6, 1);
}

QString FormatarPIS(const QString& pis)
{
    return preencherMascara(ZerosEsquerda(pis.trimmed(), 11), QStringLiteral("99.99999.999.9"));
}

QString FormatarCEP(const QString& cep)
{
    QString d = SomenteNumeros(cep);
    if (d.size() < 5)
        d = ZerosEsquerda(d, 5);
    // Up to five digits are read as the first part of the code and completed with "000", so "1310"
    // becomes "01310-000". Six or seven digits are taken as a full code that lost its leading
    // zeros: "1310100" becomes "01310-100".
    if (d.size() == 5)
        d += QStringLiteral("000");
    else
        d = d.size() > 8 ? d.left(8) : ZerosEsquerda(d, 8);
    return d.left(5) + QLatin1Char('-') + d.mid(5, 3);
}

QString FormatarCEP(int cep)
{
    return FormatarCEP(QString::number(cep));
}

QString FormatarSUFRAMA(const QString& suframa)
{
    return suframa;
}

// Fills the '*' places from the right, so missing characters show up as zeros on the left: "123"
// in "**.**" gives "01.23". When the text is longer than the mask, its leading characters are
// lost.
QString AplicarMascara(const QString& digitos, const QString& mascara)
{
    const QString d = digitos.trimmed();
    QString out = mascara;
    qsizetype j = d.size() - 1;
    for (qsizetype i = mascara.size() - 1; i >= 0; --i) {
        if (mascara.at(i) == QLatin1Char('*'))
            out[i] = j >= 0 ? d.at(j--) : QLatin1Char('0');
    }
    return out;
}

QString FormatarIE(const QString& ie, const QString& uf)
{
    // An exemption is a word, not a number, and would be cut up by the mask, so it is returned as
    // written.
    if (ie.trimmed().toUpper() == QStringLiteral("ISENTO"))
        return ie;
    const QString d = SomenteLetrasENumeros(ie);
    return AplicarMascara(d, MascaraIE(d, uf));
}

QString FormatarFone(const QString& fone, const QString& ddd)
{
    QString d = SomenteNumeros(fone);
    // Noted before the zeros are stripped, since the toll-free layout needs to know that one was
    // there. "08001234567" becomes "8001234567", and its mask of eleven places puts the 0 back:
    // "0800-123-4567".
    const bool comecaComZero = !d.isEmpty() && d.at(0) == QLatin1Char('0');
    while (d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    if (d.isEmpty())
        return {};
    // Toll-free numbers ("0800 ...") keep their own grouping.
    const bool zeroZero = d.mid(1, 2) == QStringLiteral("00");
    // An area code is added only when the number is too short to contain one; with "11",
    // "12345678" becomes "(11)1234-5678".
    if (d.size() <= 9 && !ddd.trimmed().isEmpty())
        d = ddd.trimmed().left(2) + d;
    // More than twelve digits are read as a country code of two digits followed by the rest, where
    // a trunk zero may remain: "55011912345678" loses it and is shown as "+55(11)91234-5678".
    if (d.size() > 12) {
        QString resto = d.mid(2);
        while (resto.startsWith(QLatin1Char('0')))
            resto.remove(0, 1);
        d = d.left(2) + resto;
    }
    QString mascara;
    switch (d.size()) {
    case 9:
        mascara = QStringLiteral("*****-****");
        break;
    case 10:
        mascara =
            (comecaComZero && zeroZero) ? QStringLiteral("****-***-****") : QStringLiteral("(**)****-****");
        break;
    case 11:
        mascara = QStringLiteral("(**)*****-****");
        break;
    case 12:
        mascara = QStringLiteral("+**(**)****-****");
        break;
    default:
        // Reached with fewer than nine digits, where the short mask fills up with zeros, or with
        // thirteen and more, where the long mask keeps the last thirteen.
        mascara = d.size() < 9 ? QStringLiteral("****-****") : QStringLiteral("+**(**)*****-****");
    }
    return AplicarMascara(d, mascara);
}
