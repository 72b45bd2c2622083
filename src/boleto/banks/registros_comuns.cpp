/*
 * Builds pieces of fixed-width bank layouts (records and fields placed by column) and readers for
 * return lines, for bank layouts to put together. The builders run once and hand back data. The
 * functions inside their fields run later, against the Contexto of the title being written, so
 * they capture what they need by value. The readers go the other way: they cut columns out of a
 * line and fill the TZEDiTitulo. Those that look up a rejection text append the code and its
 * description side by side, and use OcorrenciaOriginal.Tipo, which must therefore be set before
 * they run.
 */
#include "boleto/banks/registros_comuns.h"
#include "boleto/banks/numero_acrescido.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/titulo.h"

#include <QHash>
#include <algorithm>

namespace boleto::comum {

using enum TipoCampo;
// Just the record code is fixed here; the other columns depend on how many notes a record carries,
// so RegistrosNotaFiscal adds them.
constexpr LinhaLayout kRegistrosNotaFiscalL[] = {{1, 1, N, "Código do registro", "4"}};

// Makes enough records for the largest number of notes allowed, whatever a title holds; each
// record then decides from the title's list whether it is present. A record has 400 columns and a
// note takes 80 of them from column 2, so at most 4 notes fit before the sequence number at 395.
std::vector<LayoutRegistro> RegistrosNotaFiscal(int porRegistro)
{
    std::vector<LayoutRegistro> registros;
    // Division rounded up, so a last record that is only partly full still counts: a limit of 10
    // notes at 3 per record would give (10 + 2) / 3 = 4. porRegistro must be above zero.
    const int quantos = (kNotasPorBoleto + porRegistro - 1) / porRegistro;
    for (int r = 0; r < quantos; ++r) {
        LayoutRegistro l{.nome = QStringLiteral("Notas fiscais %1").arg(r + 1),
                         .campos = Campos(kRegistrosNotaFiscalL),
                         .presente =
                             [r, porRegistro](const Contexto& c) {
                                 // Record r is needed once the notes before it overflow: at 3 per
                                 // record, the second record (r = 1) appears with the fourth note.
                                 // Both sides are widened to a signed type so the comparison does
                                 // not mix signs.
                                 return qsizetype(c.t().ListaDadosNFe.size()) > qsizetype(r) * porRegistro;
                             },
                         .ausentesDepois = quantos - 1 - r};
        for (int j = 0; j < porRegistro; ++j) {
            // Position of the note in the title's list, counted across records: with 3 per record,
            // the second slot (j = 1) of the third record (r = 2) is note 7, shown as "da nota 8".
            const int n = r * porRegistro + j;
            // First column of the note's block: 2, 82, 162 and so on. The four fields below fill
            // the block with no gap: 15 + 13 + 8 + 44 = 80 columns.
            const int ini = 2 + 80 * j;
            // Looks the note up again at each use, because the layout is built before any title is
            // known. It gives null past the end of the list, so the unused slots of a partly
            // filled record come out as empty values instead of reading outside the list.
            const auto nota = [n](const Contexto& c) -> const TZEDiDadosNFe* {
                const auto& lista = c.t().ListaDadosNFe;
                return n < qsizetype(lista.size()) ? &lista[size_t(n)] : nullptr;
            };
            const QString qual = QStringLiteral(" da nota %1").arg(n + 1);
            l.campos.push_back({ini, ini + 14, A, QStringLiteral("Número") + qual, [nota](const Contexto& c) {
                                    const TZEDiDadosNFe* d = nota(c);
                                    return d ? d->NumNFe : QString();
                                }});
            l.campos.push_back(
                {ini + 15, ini + 27, N, QStringLiteral("Valor") + qual, [nota](const Contexto& c) {
                     const TZEDiDadosNFe* d = nota(c);
                     return d ? fonte::Centavos(d->ValorNFe) : QString();
                 }});
            l.campos.push_back(
                {ini + 28, ini + 35, N, QStringLiteral("Emissão") + qual, [nota](const Contexto& c) {
                     const TZEDiDadosNFe* d = nota(c);
                     return d ? DataTexto(d->EmissaoNFe, QStringLiteral("ddMMyyyy")) : QString();
                 }});
            l.campos.push_back(
                {ini + 36, ini + 79, N, QStringLiteral("Chave") + qual, [nota](const Contexto& c) {
                     const TZEDiDadosNFe* d = nota(c);
                     return d ? d->ChaveNFe.trimmed() : QString();
                 }});
        }
        // Blanks from the end of the last block to 394. With 3 notes per record they start at 242.
        l.campos.push_back(Campo::Brancos(2 + 80 * porRegistro, 394));
        l.campos.push_back({395, 400, N, "Sequencial", fonte::SequenciaAcrescida});
        registros.push_back(std::move(l));
    }
    return registros;
}

// Returns a reference into the context's title, with no copy, so it must not outlive that title.
constexpr auto avalistaRegistrosComuns = [](const Contexto& c) -> const TZEDiSacadoAvalista& {
    return c.t().Sacado.SacadoAvalista;
};

// The guarantor's own record, columns 1 to 400 with no gap. The fields that take `saida` append
// their text to it; the others return a string.
constexpr LinhaLayout kRegistroAvalista5Campos[] = {
    {1, 1, N, "Código do registro", "5"},
    LinhaLayout::Brancos(2, 121),
    {122, 123, N, "Tipo de inscrição do avalista",
     [](const Contexto& c) {
         // Everything that is not pFisica is written as "04", including a value that is neither a
         // person nor a company.
         return avalistaRegistrosComuns(c).Pessoa == pFisica ? QStringLiteral("03") : QStringLiteral("04");
     }},
    {124, 137, N, "CNPJ/CPF do avalista",
     [](const Contexto& c, QString& saida) {
         AcrescentarSomenteDigitos(saida, avalistaRegistrosComuns(c).CNPJCPF);
     }},
    {138, 177, A, "Endereço do avalista",
     [](const Contexto& c) {
         const TZEDiSacadoAvalista& a = avalistaRegistrosComuns(c);
         // Only the street loses its accents. The two spaces are written even when number or
         // complement is empty, so the text may end in blanks.
         return RemoverAcentos(a.Logradouro) + QLatin1Char(' ') + a.Numero + QLatin1Char(' ') + a.Complemento;
     }},
    {178, 189, A, "Bairro do avalista",
     [](const Contexto& c) { return RemoverAcentos(avalistaRegistrosComuns(c).Bairro); }},
    {190, 197, N, "CEP do avalista",
     [](const Contexto& c, QString& saida) {
         AcrescentarSomenteDigitos(saida, avalistaRegistrosComuns(c).CEP);
     }},
    {198, 212, A, "Cidade do avalista",
     [](const Contexto& c) { return RemoverAcentos(avalistaRegistrosComuns(c).Cidade); }},
    {213, 214, A, "UF do avalista",
     [](const Contexto& c) { return RemoverAcentos(avalistaRegistrosComuns(c).UF); }},
    LinhaLayout::Brancos(215, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// The record is written when the guarantor's document field has any text at all, even without a
// digit in it; the name and address play no part in that.
LayoutRegistro RegistroAvalista5()
{
    return {.nome = QStringLiteral("Sacador/avalista"),
            .maiusculas = true,
            .campos = Campos(kRegistroAvalista5Campos),
            .presente = [](const Contexto& c) { return !c.t().Sacado.SacadoAvalista.CNPJCPF.isEmpty(); }};
}

namespace {

// A list has a text when it has a line, even an empty one (its lines end in a line break).
bool temTexto(const QStringList& linhas)
{
    return !linhas.isEmpty();
}

// Picks which of the title's two message lists feeds record 20. It returns a reference to the
// title's own list, and both the fields and the presence test go through here, so they cannot
// disagree on the source.
const QStringList& linhasMensagem20(const TZEDiTitulo& t, FonteMensagem20 origem)
{
    switch (origem) {
    case FonteMensagem20::Mensagem:
        return t.Mensagem;
    case FonteMensagem20::MensagemRemessa:
        return t.MensagemRemessa;
    case FonteMensagem20::MensagemRemessaOuMensagem:
        // The choice is made for the whole list, not line by line: a MensagemRemessa with a single
        // empty line still wins over a full Mensagem.
        return temTexto(t.MensagemRemessa) ? t.MensagemRemessa : t.Mensagem;
    }
    // Reached only by a value outside the enumerators handled above.
    return t.Mensagem;
}

} // namespace

// Message line i takes 69 columns from 3 + 69 * i: the first is 3 to 71, the second 72 to 140.
// Five lines end at 347 and leave blanks from 348 to 394; a sixth would run to 416, so `linhas`
// must not go above 5.
LayoutRegistro RegistroMensagem20(int linhas, bool semAcentos, FonteMensagem20 origem)
{
    std::vector<Campo> campos = {{1, 2, N, "Código do registro", "20"}};
    for (int i = 0; i < linhas; ++i)
        campos.push_back({3 + 69 * i, 71 + 69 * i, A, QStringLiteral("Mensagem %1").arg(i + 1),
                          [i, semAcentos, origem](const Contexto& c) {
                              // value(i) gives an empty string when the list is shorter than the
                              // record, where at(i) would go out of bounds. Lines beyond `linhas`
                              // are not written.
                              const QString linha = linhasMensagem20(c.t(), origem).value(i);
                              return semAcentos ? RemoverAcentos(linha) : linha;
                          }});
    campos.push_back(Campo::Brancos(3 + 69 * linhas, 394));
    campos.push_back({395, 400, N, "Sequencial", fonte::SequenciaAcrescida});
    LayoutRegistro l{.nome = QStringLiteral("Mensagem"), .maiusculas = true, .campos = campos};
    // The record is left out when the chosen list has no lines, and kept when its lines are all
    // empty.
    l.presente = [origem](const Contexto& c) { return temTexto(linhasMensagem20(c.t(), origem)); };
    return l;
}

namespace {

// Reads the file date from the header, and the beneficiary from the second line, since this layout
// repeats the beneficiary's document and code in the detail lines. The list must hold at least the
// header.
void cabecalhoCedenteNaLinha2(Contexto& c, const QStringList& linhas)
{
    TZEDiBoleto& b = c.boleto;
    const QString& h = linhas.at(0);
    b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
    // A file of a header and a trailer only has no detail to name the beneficiary.
    if (linhas.size() < 3)
        return;
    // The first detail line speaks for the whole file; the beneficiary columns of later lines are
    // not compared here.
    const QString& l2 = linhas.at(1);
    const QString codigo = Trecho(l2, 18, 37);
    // With LeCedenteRetorno set, the file's data replaces the configured beneficiary, code
    // included, so the comparison further down finds equal codes. With it clear, nothing of the
    // beneficiary is changed and the comparison decides whether the file is accepted.
    if (b.LeCedenteRetorno) {
        c.cedente.Nome = Trecho(h, 47, 76).trimmed();
        c.cedente.SetCNPJCPFDoRetorno(Trecho(l2, 4, 17).trimmed());
        c.cedente.CodigoCedente = codigo.trimmed();
        // Only a type that reads as 1 makes a person; any other number, blanks or unreadable text
        // make a company.
        c.cedente.SetTipoInscricao(LerInteiro(Trecho(l2, 2, 3)).value_or(0) == 1 ? pFisica : pJuridica);
    }
    // Both sides are trimmed, because the code fills a 20-column field and arrives padded with
    // blanks.
    if (c.cedente.CodigoCedente.trimmed() != codigo.trimmed())
        throw BoletoError(QStringLiteral("O Código de cedente do arquivo %1 não é o mesmo do componente %2.")
                              .arg(codigo, c.cedente.CodigoCedente));
}

} // namespace

// Takes the whole line, since it cuts absolute columns: three two-character codes at 378, 380 and
// 382. It does nothing unless the occurrence is one of the three rejections, so the occurrence
// must have been read first.
void LerMotivos378(Contexto& c, TZEDiTitulo& t, const QString& linha)
{
    const TZEDiTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
    if (tipo != toRetornoBaixaRejeitada && tipo != toRetornoInstrucaoRejeitada &&
        tipo != toRetornoRegistroRecusado)
        return;
    for (int pos = 378; pos <= 382; pos += 2) {
        const QString motivo = Trecho(linha, pos, pos + 1);
        // "00" fills an unused position. The loop goes on past it, so a code in a later position
        // is still read.
        if (motivo == QLatin1String("00"))
            continue;
        t.MotivoRejeicaoComando << motivo;
        t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricaoTexto(tipo, motivo);
    }
}

// Only the first character counts. An empty value or one that does not start with a digit stops
// the reading with an error, while a digit outside 1 to 4 leaves CaracTitulo as it was.
Leitura LerCaracteristica()
{
    return [](Contexto&, TZEDiTitulo& t, const QString& v) {
        if (v.isEmpty() || !v.at(0).isDigit())
            throw BoletoError(QStringLiteral("a característica do título \"%1\" não é um número").arg(v));
        static const TZEDiCaracTitulo caracs[] = {tcSimples, tcVinculada, tcCaucionada, tcDescontada};
        const int n = v.at(0).digitValue();
        // The codes start at 1 and the array at 0: "3" takes caracs[2], tcCaucionada.
        if (n >= 1 && n <= 4)
            t.CaracTitulo = caracs[n - 1];
    };
}

// Turns the numeric kind into its abbreviation, "02" into "NP" for example. 99 becomes the text
// the caller chose; a code not in the table, or a value that is not a number, leaves EspecieDoc
// untouched.
Leitura LerEspecie(const QString& outros)
{
    return [outros](Contexto&, TZEDiTitulo& t, const QString& v) {
        static const QHash<int, QString> especies = {{1, "DM"}, {2, "NP"}, {3, "CH"},  {4, "LC"},
                                                     {5, "RC"}, {8, "AS"}, {12, "DS"}, {31, "CC"}};
        const auto n = LerInteiro(v);
        if (n && *n == 99)
            t.EspecieDoc = outros;
        else if (n && especies.contains(int(*n)))
            t.EspecieDoc = especies.value(int(*n));
    };
}

// The entries are not in column order. Ocorrência comes before Motivos because LerMotivos378 tests
// the occurrence type; keep that order when adding fields. Motivos spans 1 to 400 because its
// reader needs the full line to cut its own columns.
Retorno400 RetornoCedenteNaLinha2()
{
    return Retorno400{
        .lerCabecalho = cabecalhoCedenteNaLinha2,
        .detalhe = {
            {38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
            {63, 72, QStringLiteral("Nosso número"), ler::NossoNumero()},
            {83, 85, QStringLiteral("Carteira"), ler::Carteira()},
            {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
            {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
            {1, 400, QStringLiteral("Motivos"), LerMotivos378},
            {111, 116, QStringLiteral("Data da ocorrência"),
             ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
            {174, 175, QStringLiteral("Espécie"), LerEspecie()},
            {108, 108, QStringLiteral("Característica"), LerCaracteristica()},
            {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"), true)},
            {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
            {176, 188, QStringLiteral("Despesa de cobrança"), ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
            {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {386, 391, QStringLiteral("Data do crédito"),
             ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)}}};
}

// Exactly kNotasPorBoleto notes pass; one more throws. RegistrosNotaFiscal makes a fixed number of
// records from the same constant, so notes beyond what those hold would be left out of the file
// without a word.
void ConferirNotasFiscais(const Contexto& ctx)
{
    if (ctx.t().ListaDadosNFe.size() > size_t(kNotasPorBoleto))
        throw BoletoError(
            QStringLiteral("Banco %1 - %2, Título %3: o boleto leva no máximo %4 notas fiscais "
                           "(tem %5).")
                .arg(ZerosEsquerda(ctx.banco.Numero, 3), ctx.banco.Nome, ctx.t().Identificacao())
                .arg(kNotasPorBoleto)
                .arg(ctx.t().ListaDadosNFe.size()));
}

// `sempre` lists the occurrence codes whose first motive is looked up in the bank's table even
// when it is zero. For the other codes a zero in the first position is recorded as "Sem Motivo".
void LerMotivosAceite400(Contexto& ctx, TZEDiTitulo& t, const QString& linha,
                         std::initializer_list<int> sempre)
{
    // Strict reading of a two-character code: two blanks count as 0, and anything else must be
    // digits only, so "A1", " 5" or an empty cut from a short line throws.
    const auto numero = [](const QString& par) {
        if (par == QLatin1String("  "))
            return 0;
        const auto n = ApenasDigitos(par) && !par.isEmpty() ? LerInteiro(par) : std::nullopt;
        if (!n)
            throw BoletoError(QStringLiteral("o código \"%1\" não é um número").arg(par));
        return int(*n);
    };
    const int codigo = numero(Trecho(linha, 109, 110));
    // Occurrence 19 reports acceptance in column 295 and not motives: "A" is accepted, and any
    // other character, a blank too, is described as "Desprezado". The motive columns are then not
    // read at all.
    if (codigo == 19) {
        const QString aceite = Trecho(linha, 295, 295);
        t.MotivoRejeicaoComando << aceite;
        t.DescricaoMotivoRejeicaoComando << (aceite == QLatin1String("A") ? QStringLiteral("A - Aceito")
                                                                          : QStringLiteral("D - Desprezado"));
        return;
    }
    const bool primeiroSempre = std::find(sempre.begin(), sempre.end(), codigo) != sempre.end();
    // Five pairs, from columns 319-320 to 327-328.
    for (int i = 0; i < 5; ++i) {
        QString par = Trecho(linha, 319 + 2 * i, 320 + 2 * i);
        const int motivo = numero(par);
        // Done after numero() has read the pair, so that a blank first motive of a code in
        // `sempre` is stored as "00" and not as two blanks.
        if (par == QLatin1String("  "))
            par = QStringLiteral("00");
        // With pairs "00", "05", "00", "00", "00" and a code outside `sempre`, the lists get "00"
        // with "Sem Motivo" and then "05" with the bank's text. Zeros after the first position add
        // nothing, but do not end the loop.
        if (motivo == 0 && !(i == 0 && primeiroSempre)) {
            if (i == 0) {
                t.MotivoRejeicaoComando << QStringLiteral("00");
                t.DescricaoMotivoRejeicaoComando << QStringLiteral("Sem Motivo");
            }
            continue;
        }
        // The description is looked up by the title's occurrence type, not by the `codigo` cut
        // from the line above, so the type has to be set on the title before this call.
        t.MotivoRejeicaoComando << par;
        t.DescricaoMotivoRejeicaoComando
            << ctx.banco.CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo);
    }
}

// The code is taken from the start of each text, up to the first character that is neither letter
// nor digit: "03 - Texto" gives the code "03", and the text is kept whole, code included. A text
// that starts with a space or a sign would get an empty code. Texts are read as UTF-8.
void AdicionarMotivos(TabelaMotivos& tabela, const std::vector<TZEDiTipoOcorrencia>& tipos,
                      std::initializer_list<const char*> textos)
{
    for (const char* t : textos) {
        const QString texto = QString::fromUtf8(t);
        qsizetype fim = 0;
        while (fim < texto.size() && texto.at(fim).isLetterOrNumber())
            ++fim;
        tabela.linhas.push_back({tipos, texto.left(fim), texto});
    }
}

// For tables where the code is given apart from its text. The text is stored as it comes, without
// the code put in front.
void AdicionarMotivos(TabelaMotivos& tabela, const std::vector<TZEDiTipoOcorrencia>& tipos,
                      std::initializer_list<std::pair<const char*, const char*>> codigosETextos)
{
    for (const auto& [codigo, texto] : codigosETextos)
        tabela.linhas.push_back({tipos, QString::fromLatin1(codigo), QString::fromUtf8(texto)});
}

namespace {

// The strings the fields of an accent-free layout are written into, kept per thread with their
// room: a field takes them and gives them back when its value is made (a field made within
// another finds them taken and gets strings of its own). The value given back shares the second
// one until the writer is done with it, so the next field finds it free again: a name with an
// accent costs no string of its own, and a text with nothing to change is given as it came.
thread_local QString tAcrescido, tSemAcentos;

// The text without its accents (as RemoverAcentos gives it) in the kept string.
QString semAcentosGuardado(QStringView texto)
{
    QString r = std::move(tSemAcentos);
    CortarEm(r, 0);
    AcrescentarSemAcentos(r, texto);
    tSemAcentos = r;
    return r;
}

} // namespace

// Works on its own copy of the layout and returns it. A field's value can come from a function
// that returns it, from one that appends it, or from a constant, and each kind is handled in its
// own branch.
LayoutRegistro SemAcentos(LayoutRegistro layout)
{
    for (Campo& c : layout.campos) {
        // Numeric fields are passed over, so they keep their source and the cost of the accent
        // pass is not paid for them.
        if (c.tipo == N)
            continue;
        if (c.fonte) {
            // The old function is copied into the new one before the assignment replaces it; a
            // reference to c.fonte would make the new function call itself.
            c.fonte = [fonte = c.fonte](const Contexto& ctx) {
                QString texto = fonte(ctx);
                // Texts that the accent removal would not change are returned directly, without
                // touching the kept string.
                return MudaSemAcentos(texto) ? semAcentosGuardado(texto) : texto;
            };
        } else if (c.acrescimo) {
            c.fonte = [acrescimo = c.acrescimo](const Contexto& ctx) {
                // Moving the string out means that a field evaluated inside acrescimo() cannot
                // write over the text being built here.
                QString texto = std::move(tAcrescido);
                CortarEm(texto, 0);
                acrescimo(ctx, texto);
                QString r = semAcentosGuardado(texto);
                // Given back only after the accent-free copy is made, since that copy is read from
                // it. If acrescimo() throws, the string is simply not kept and the next field
                // starts with a new one.
                tAcrescido = std::move(texto);
                return r;
            };
            // The appending function now lives inside the new c.fonte; clearing it here leaves the
            // field with a single source.
            c.acrescimo = nullptr;
        } else
            c.constante = RemoverAcentos(c.constante);
    }
    return layout;
}

// Throws only if the beneficiary is not being taken from the file,
// AvisarDocumentoInvalidoDoRetorno returned false, and the documents differ. That function is not
// called at all when LeCedenteRetorno is set. `documento` must hold digits only, since it is
// compared with the digits of the configured one: "12.345" would differ from "12345".
void ConferirCnpjRetorno(const Contexto& ctx, const QString& documento)
{
    if (!ctx.boleto.LeCedenteRetorno && !AvisarDocumentoInvalidoDoRetorno(ctx.boleto, documento) &&
        documento != SomenteDigitos(ctx.cedente.CNPJCPF()))
        throw BoletoError(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
}

// An invalid date, or one before 1 January 2000, counts as no date. It then gives `vazio`, or,
// when that is a null string, as many zeros as the format has characters: "ddMMyy" gives "000000".
// An empty string that is not null is returned as it is.
QString DataDesde2000(const QDate& data, const QString& formato, const QString& vazio)
{
    if (data.isValid() && data >= QDate(2000, 1, 1))
        return data.toString(formato);
    return vazio.isNull() ? QString(formato.size(), QLatin1Char('0')) : vazio;
}

void AcrescentarDataDesde2000(QString& destino, const QDate& data)
{
    // The bounds made once: most titles have no date here, and the others a date of these years.
    static const QDate primeiro(2000, 1, 1), ultimo(9999, 12, 31);
    // Same text as DataDesde2000 with "ddMMyy", appended in place. No date gives six zeros, years
    // 2000 to 9999 take the short way, and a later year falls back on the general function.
    if (!data.isValid() || data < primeiro)
        std::fill_n(AbrirNoFim(destino, 6), 6, QLatin1Char('0'));
    else if (data <= ultimo)
        fonte::AcrescentarDataCurta(destino, data);
    else
        destino += DataDesde2000(data, QStringLiteral("ddMMyy"));
}

// Zero unless both dates are valid and `data` is after the due date, so the result does not go
// negative for an early payment; on the due date itself it is 0.
qint64 DiasAposVencimento(const TZEDiTitulo& t, const QDate& data)
{
    return data.isValid() && t.Vencimento().isValid() && data > t.Vencimento()
               ? DiasEntre(t.Vencimento(), data)
               : 0;
}

// The separators are written even around empty parts: a street "Rua A" with no number or
// complement gives "Rua A" followed by two spaces. Accents are kept.
QString EnderecoSacado(const TZEDiTitulo& t)
{
    const TZEDiSacado& s = t.Sacado;
    return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
}

// Appends the same text as EnderecoSacado, without making a string for it. A change to one has to
// be made in the other.
void EnderecoSacadoAcrescido(const Contexto& ctx, QString& destino)
{
    // Through AbrirNoFim: QString's own append checks more than it copies for texts this short.
    const TZEDiSacado& s = ctx.t().Sacado;
    AcrescentarTexto(destino, s.Logradouro);
    *AbrirNoFim(destino, 1) = QLatin1Char(' ');
    AcrescentarTexto(destino, s.Numero);
    *AbrirNoFim(destino, 1) = QLatin1Char(' ');
    AcrescentarTexto(destino, s.Complemento);
}

QString TipoPessoa240(TZEDiPessoa pessoa)
{
    return pessoa == pFisica     ? QStringLiteral("1")
           : pessoa == pJuridica ? QStringLiteral("2")
                                 : QStringLiteral("9");
}

// Zeros go on the left here, "1310100" becoming "01310100"; CepZerosDireitaAcrescido fills on the
// right instead.
QString CepSacado(const TZEDiTitulo& t)
{
    return PadEsquerda(SomenteDigitos(t.Sacado.CEP), 8, QLatin1Char('0'));
}

// Appends exactly 8 digits: "01310" becomes "01310000", and of a longer number the first 8 are
// kept.
void CepZerosDireitaAcrescido(const Contexto& ctx, QString& destino)
{
    // The destination may already hold other fields, so the digits are counted, and cut, from
    // where this one starts.
    const qsizetype antes = destino.size();
    AcrescentarSomenteDigitos(destino, ctx.t().Sacado.CEP);
    const qsizetype digitos = destino.size() - antes;
    if (digitos >= 8)
        CortarEm(destino, antes + 8);
    else
        std::fill_n(AbrirNoFim(destino, 8 - digitos), 8 - digitos, QLatin1Char('0'));
}

// The caller chooses the code for a payer that is neither person nor company, as Latin-1 text.
QString TipoPessoa(TZEDiPessoa pessoa, const char* outros)
{
    switch (pessoa) {
    case pFisica:
        return QStringLiteral("01");
    case pJuridica:
        return QStringLiteral("02");
    default:
        return QString::fromLatin1(outros);
    }
}

// The three fields, columns 90 to 105, share one calculation, so the amount and the days come from
// the same number. The decimals of the percentage are the caller's to choose.
std::vector<Campo> Multa400(int casasDoPercentual)
{
    const auto multa = [casasDoPercentual](const TZEDiTitulo& t) -> qint64 {
        // Value times percentage is already in centavos, so no division by 100 follows: 2% of
        // 200.00 is 4.00, and 200 * 2 = 400.
        if (t.MultaValorFixo)
            return (t.ValorDocumento() * t.PercentualMulta).emCasas(0);
        return t.PercentualMulta.positivo() ? t.PercentualMulta.emCasas(casasDoPercentual) : 0;
    };
    return {{90, 90, N, "Código da multa",
             [](const Contexto& c) {
                 // The fixed-amount code depends on the flag alone, even if the fine works out at
                 // zero.
                 if (c.t().MultaValorFixo)
                     return QStringLiteral("1");
                 return c.t().PercentualMulta.positivo() ? QStringLiteral("2") : QStringLiteral("0");
             }},
            {91, 103, N, "Multa", [multa](const Contexto& c) { return QString::number(multa(c.t())); }},
            {104, 105, N, "Dias para a multa", [multa](const Contexto& c) {
                 // Follows the amount and not the code: with no fine the days are "00".
                 return multa(c.t()) > 0 ? QStringLiteral("01") : QStringLiteral("00");
             }}};
}

// Several wallet numbers share one code: 4 and 110 give "4", 6 and 121 give "6". Any other wallet,
// or one that does not read as a number, gives "0".
std::vector<Campo> CarteiraQuatroOuSeis400()
{
    return {{108, 108, N, "Carteira", [](const Contexto& c) {
                 switch (LerInteiro(c.t().Carteira()).value_or(0)) {
                 case 4:
                 case 110:
                     return QStringLiteral("4");
                 case 6:
                 case 121:
                     return QStringLiteral("6");
                 default:
                     return QStringLiteral("0");
                 }
             }}};
}

// Built on the first call and then shared: the reference stays valid for the rest of the program.
const TabelaCodigos& EspeciesComCheque400()
{
    static const TabelaCodigos t{.linhas = {{"DM", "01"},
                                            {"NP", "02"},
                                            {"CHQ", "03"},
                                            {"LC", "04"},
                                            {"RC", "05"},
                                            {"AS", "08"},
                                            {"DS", "12"},
                                            {"CC", "31"},
                                            {"OUT", "99"}},
                                 .ignorarCaixa = false,
                                 .manterValor = true};
    return t;
}

namespace {

// Same test as the presence of RegistroAvalista5: any text in the document field counts, digits or
// not.
constexpr auto comAvalista = [](const TZEDiTitulo& t) {
    return !t.Sacado.SacadoAvalista.CNPJCPF.isEmpty();
};

// When there is a guarantor, its type and document take the place of the beneficiary's in columns
// 2 to 17. Both fields ask comAvalista, so the type and the number belong to the same party.
constexpr LinhaLayout kInscricaoComAvalista400[] = {
    {2, 3, N, "Tipo de inscrição",
     [](const Contexto& c) {
         // "03" and "04" mark a guarantor, "01" and "02" the beneficiary itself.
         if (comAvalista(c.t()))
             return c.t().Sacado.SacadoAvalista.Pessoa == pFisica ? QStringLiteral("03")
                                                                  : QStringLiteral("04");
         return c.cedente.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02");
     }},
    {4, 17, N, "CNPJ/CPF", [](const Contexto& c, QString& saida) {
         AcrescentarSomenteDigitos(saida, comAvalista(c.t()) ? c.t().Sacado.SacadoAvalista.CNPJCPF
                                                                      : c.cedente.CNPJCPF());
     }}};

// Columns 219 to 351 with no gap. The accents are removed while appending, so these fields need no
// pass through SemAcentos.
constexpr LinhaLayout kSacadoSemAcentos400[] = {
    {219, 220, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         return c.t().Sacado.Pessoa == pFisica ? QStringLiteral("01") : QStringLiteral("02");
     }},
    {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {235, 264, A, "Nome do sacado",
     [](const Contexto& c, QString& saida) { AcrescentarSemAcentos(saida, c.t().Sacado.NomeSacado); }},
    LinhaLayout::Brancos(265, 274),
    {275, 314, A, "Endereço do sacado",
     [](const Contexto& c, QString& saida) {
         // Only the street loses its accents; number and complement go as they are.
         const TZEDiSacado& s = c.t().Sacado;
         AcrescentarSemAcentos(saida, s.Logradouro);
         saida += QLatin1Char(' ');
         saida += s.Numero;
         saida += QLatin1Char(' ');
         saida += s.Complemento;
     }},
    {315, 326, A, "Bairro do sacado",
     [](const Contexto& c, QString& saida) { AcrescentarSemAcentos(saida, c.t().Sacado.Bairro); }},
    {327, 334, N, "CEP do sacado", fonte::CepSacadoAcrescido},
    {335, 349, A, "Cidade do sacado",
     [](const Contexto& c, QString& saida) { AcrescentarSemAcentos(saida, c.t().Sacado.Cidade); }},
    {350, 351, A, "UF do sacado",
     [](const Contexto& c, QString& saida) { AcrescentarSemAcentos(saida, c.t().Sacado.UF); }}};

} // namespace

std::vector<Campo> InscricaoComAvalista400()
{
    return Campos(kInscricaoComAvalista400);
}

std::vector<Campo> SacadoSemAcentos400()
{
    return Campos(kSacadoSemAcentos400);
}

// The check digit over branch, wallet and the first ten characters of the number, left-filled with
// zeros to ten. It is worked out here for the usual weights and left to the bank's general
// calculation for others.
QString DigitoAgenciaCarteiraNossoDez(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // The weights start at the bank's current one when it lies between the first and the last.
    const bool outrosPesos = (b.MultiplicadorInicialDV > 0 && b.MultiplicadorInicialDV != 2) ||
                             (b.MultiplicadorFinalDV > 0 && b.MultiplicadorFinalDV != 1) ||
                             b.MultiplicadorAtualDV == 1;
    // SomaModulo10 knows only the weights 2 and 1, starting at 2, so a bank set up with anything
    // else must not reach the sum below.
    if (outrosPesos)
        return b.CalcularDigitoVerificadorPadrao(t);
    const QString nosso = t.NossoNumero();
    SomaModulo10 soma;
    // The parts go in from right to left, because the weight carries over from one to the next.
    // Branch 1234, wallet 112, number 123: the number adds 6 + 2 + 2 = 10, its seven zeros turn
    // the weight back to 2, the wallet adds 4 + 1 + 2 = 7 and the branch 4 + 6 + 2 + 2 = 14. The
    // sum is 31, so the digit is 10 - 1 = 9.
    soma.somar(QStringView(nosso).left(10));
    // A number longer than ten gives a negative count, which saltarZeros ignores.
    soma.saltarZeros(10 - nosso.size());
    soma.somar(t.Carteira());
    soma.somar(b.Cedente().Agencia());
    return TextoDoDigito(soma.digito());
}

// Payer and guarantor in columns 18 to 209. The postcode is split over two fields from the same
// 8-digit text: "01310100" gives "01310" and "100".
std::vector<Campo> SacadoEAvalistaSegmentoQ()
{
    return {
        {18, 18, N, "Tipo de inscrição do sacado",
         [](const Contexto& c) { return TipoPessoa240(c.t().Sacado.Pessoa); }},
        {19, 33, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
        {34, 73, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
        {74, 113, A, "Endereço do sacado",
         [](const Contexto& c) {
             const TZEDiSacado& s = c.t().Sacado;
             // The comma is written only when there is a number, so an address without one does
             // not end in ", ".
             return (s.Numero.isEmpty() ? s.Logradouro : s.Logradouro + QStringLiteral(", ") + s.Numero)
                 .trimmed();
         }},
        {114, 128, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
        {129, 133, N, "CEP do sacado", [](const Contexto& c) { return CepSacado(c.t()).left(5); }},
        {134, 136, N, "Sufixo do CEP", [](const Contexto& c) { return CepSacado(c.t()).right(3); }},
        {137, 151, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
        {152, 153, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
        {154, 154, N, "Tipo de inscrição do avalista",
         [](const Contexto& c) {
             const TZEDiSacadoAvalista& a = c.t().Sacado.SacadoAvalista;
             // Judged by the digits and not by the text: an empty document, one with punctuation
             // only and one made of zeros all count as no guarantor and give "0".
             return NumeroDosDigitos(a.CNPJCPF) == 0 ? QStringLiteral("0") : TipoPessoa240(a.Pessoa);
         }},
        {155, 169, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
        {170, 209, A, "Nome do avalista",
         [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }}};
}

// Fills the 25 positions exactly: 4 + 2 + 11 + 7 + 1. Changing the width of one field moves the
// ones after it.
constexpr LinhaLayout kCampoLivreAgenciaCarteiraNossoContaCampos[] = {
    {1, 4, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {5, 6, N, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {7, 17, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {18, 24, N, "Conta", [](const Contexto& c) { return Ultimos(c.cedente.Conta(), 7); }},
    {25, 25, N, "Zero", "0"}};

LayoutRegistro CampoLivreAgenciaCarteiraNossoConta()
{
    return LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                          .tamanho = 25,
                          .campos = Campos(kCampoLivreAgenciaCarteiraNossoContaCampos)};
}

// Cuts up to five two-character codes from the value. A shorter value is fine, as mid() past the
// end gives an empty string, which is skipped like a blank pair. "00" is not skipped here, unlike
// in LerMotivos378.
Leitura LerMotivosSegmentoT()
{
    return [](Contexto& c, TZEDiTitulo& t, const QString& v) {
        for (int i = 0; i < 5; ++i) {
            const QString motivo = v.mid(2 * i, 2);
            if (motivo.trimmed().isEmpty())
                continue;
            t.MotivoRejeicaoComando << motivo;
            // A code that is not a number is looked up as 0, while the list of codes keeps its
            // text as it came.
            t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                t.OcorrenciaOriginal.Tipo, int(LerInteiro(motivo).value_or(0)));
        }
    };
}

// Each code appears once, in rising order, and the list is built on the first call and shared by
// reference. Codes missing from it, such as 11 or 18, are for the caller to deal with.
const std::vector<std::pair<int, TZEDiTipoOcorrencia>>& CodigosRetornoPefisaFibra()
{
    static const std::vector<std::pair<int, TZEDiTipoOcorrencia>> codigos = {
        {2, toRetornoRegistroConfirmado},
        {3, toRetornoRegistroRecusado},
        {4, toRetornoAlteracaoDadosNovaEntrada},
        {5, toRetornoAlteracaoDadosBaixa},
        {6, toRetornoLiquidado},
        {7, toRetornoLiquidadoAposBaixaOuNaoRegistro},
        {8, toRetornoLiquidadoEmCartorio},
        {9, toRetornoBaixaSimples},
        {10, toRetornoBaixadoViaArquivo},
        {12, toRetornoAbatimentoConcedido},
        {13, toRetornoAbatimentoCancelado},
        {14, toRetornoVencimentoAlterado},
        {15, toRetornoBaixaRejeitada},
        {16, toRetornoInstrucaoRejeitada},
        {17, toRetornoAlteracaoDadosRejeitados},
        {19, toRetornoRecebimentoInstrucaoProtestar},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto},
        {21, toRetornoConfirmacaoInstrucaoNaoProtestar},
        {23, toRetornoEncaminhadoACartorio},
        {32, toRetornoBaixaPorProtesto},
        {35, toRetornoAlegacaoDoSacado},
        {36, toRetornoCustasEdital},
        {37, toRetornoCustasSustacaoJudicial},
        {38, toRetornoSustadoJudicial},
        {65, toRetornoChequePendenteCompensacao},
        {69, toRetornoChequeDevolvido},
        {71, toRetornoEstornoProtesto},
        {72, toRetornoBaixaAutomatica},
        {74, toRetornoConfirmacaoCancelamentoBaixaAutomatica},
        {75, toRetornoLiquidadoParcialmente},
        {90, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
        {95, toRetornoAlteracaoUsoCedente},
        {96, toRetornoTarifaExtratoPosicao},
        {97, toRetornoCustasSustacao},
        {98, toRetornoTarifaInstrucao},
        {99, toRetornoCustasProtesto}};
    return codigos;
}

} // namespace boleto::comum
