/*
 * Builds the bank description of number 274 by copying Bradesco's and overwriting the parts that
 * differ, once, on the first request. The record builders take Bradesco's remittances as arguments
 * and return changed copies, which the description then stores. What goes into a CNAB 400 file is
 * decided when a record is written, not when the description is built: the field sources and the
 * presence conditions look at the layout version of the bank in the context. The rules at the end
 * are lambdas the engine calls with the bank and the title at hand.
 */
#include "boleto/banks/banco_bradesco.h"
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/texto_cnab.h"

#include <algorithm>

// MoneyPlus (bank 274) in bank 237's layouts. The CNAB 400 detail follows the file's layout
// version: version 2 writes the bank's number and the first message where the default writes the
// guarantor, and adds a guarantor record "7"; version 3 adds a second record "2" with the payer's
// district and town. The CNAB 240 title always takes segments P, Q and R. Document kinds of CNAB
// 400 have a table of their own; motive texts are the same in both layouts.
namespace {

using namespace boleto;
using namespace boleto::bradesco;
using enum TipoCampo;

// Compares for equality, not "at least": version 3 gets none of what version 2 changes, so its
// first record is written as in the default version.
bool versao(const Contexto& c, int v)
{
    return c.banco.LayoutVersaoArquivo == v;
}

const TabelaCodigos& especies400MoneyPlus()
{
    static const TabelaCodigos t{
        .linhas = {{"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},
                   {"LC", "07"},  {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},
                   {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"},
                   {"ND", "19"},  {"AP", "20"},  {"ME", "21"},  {"PC", "22"},  {"PF", "23"},  {"DD", "24"},
                   {"CPR", "25"}, {"WT", "26"},  {"DAE", "27"}, {"DAM", "28"}, {"DAU", "29"}, {"EC", "30"},
                   {"CC", "31"},  {"BP", "32"},  {"OU", "99"}}};
    return t;
}

// The kind's code in the table, the last one asked kept with its text and table: a file's titles
// are mostly of one kind.
QString codigoDaEspecieMoneyPlus(const TabelaCodigos& tabela, const QString& especie)
{
    // Kept per thread, so threads writing files at once don't overwrite each other's last kind.
    // The null table makes the first call look the code up.
    thread_local const TabelaCodigos* ultimaTabela = nullptr;
    thread_local QString ultimaEspecie;
    thread_local QString ultimoCodigo;
    // The table is told apart by its address and its contents aren't compared, so a caller must
    // pass one that stays in place and unchanged between calls. Both parts of the test matter:
    // "DM" is "02" in the bank's own CNAB 400 table and may differ in another.
    if (ultimaTabela != &tabela || ultimaEspecie != especie) {
        ultimoCodigo = tabela.codigo(especie);
        ultimaTabela = &tabela;
        ultimaEspecie = especie;
    }
    return ultimoCodigo;
}

// Hands over the fields that differ from Bradesco's detail. The version is asked inside the
// sources, so one layout serves all versions; in version 2, for instance, 63-65 holds "274",
// 107-108 holds "01" and the fields at 93, 94, 106 and 157-160 are given an empty text.
LayoutRegistro detalheMoneyPlus(const LayoutRegistro& bradesco)
{
    return bradesco.com(
        {{38, 52, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
         Campo::Brancos(53, 62),
         {63, 65, N, "Banco",
          [](const Contexto& c) { return versao(c, 2) ? QStringLiteral("274") : QStringLiteral("000"); }},
         {93, 93, A, "Emissão do boleto",
          [](const Contexto& c) { return versao(c, 2) ? QString() : c.banco.DefineTipoDocumento(c.t()); }},
         {94, 94, A, "Aviso de débito",
          [](const Contexto& c) { return versao(c, 2) ? QString() : QStringLiteral("N"); }},
         Campo::Brancos(95, 105),
         {106, 106, A, "Rateio", [](const Contexto& c) { return versao(c, 2) ? QString() : QStringLiteral("2"); }},
         {107, 108, A, "Operação",
          [](const Contexto& c) { return versao(c, 2) ? QStringLiteral("01") : QString(); }},
         {157, 160, A, "Instruções",
          [](const Contexto& c) {
              return versao(c, 2) ? QString() : c.banco.DefinePrazoBaixaDevolucao(c.t());
          }},
         {161, 173, N, "Juros",
          [](const Contexto& c, QString& saida) {
              // The title's interest value as it stands, at two decimal places; MoraJurosDia,
              // which would work it out from the kind of interest, isn't applied here.
              AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2));
          }},
         {275, 314, A, "Endereço do sacado", comum::EnderecoSacadoAcrescido},
         {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
         {335, 394, A, "Sacador avalista ou mensagem", [](const Contexto& c, QString& saida) {
              const TZEDiTitulo& t = c.t();
              // Version 2 leaves before the guarantor is written, because the whole field goes to
              // the first message; the guarantor then travels in the record of avalistaMoneyPlus.
              if (versao(c, 2)) {
                  saida += t.Mensagem.value(0);
                  return;
              }
              const TZEDiSacadoAvalista& a = t.Sacado.SacadoAvalista;
              saida += c.banco.DefineTipoSacadoAvalista(t);
              // The document's digits filled on the left with zeros to 14 (or their first 14),
              // then the name cut to 40: the blanks after it, to the end of the field, are the
              // record's filling of a short text.
              const qsizetype digitos = QuantosDigitos(a.CNPJCPF);
              // An eleven-digit CPF gets three zeros in front, and a guarantor with no document
              // gets fourteen, so the name starts at the same place in either case.
              if (digitos < 14)
                  std::fill_n(AbrirNoFim(saida, 14 - digitos), 14 - digitos, QLatin1Char('0'));
              // The start of the digits is noted after any zeros and the type are in, so that the
              // cut below counts from the document alone: sixteen digits keep their first fourteen
              // and what stands before them is untouched.
              const qsizetype antes = saida.size();
              AcrescentarSomenteDigitos(saida, a.CNPJCPF);
              if (digitos > 14)
                  CortarEm(saida, antes + 14);
              saida += QStringView(a.NomeAvalista).left(40);
          }}});
}

// Version 3: message lines 1 to 4 and the payer's number, district, state and town.
LayoutRegistro segundaMensagemMoneyPlus()
{
    std::vector<Campo> campos = {{1, 1, N, "Código do registro", "2"}};
    // Four blocks of 80 positions: 2-81, 82-161, 162-241 and 242-321, which ends right before the
    // payer's number at 322. The index is captured by value because the source runs long after the
    // loop is over.
    for (int i = 0; i < 4; ++i)
        campos.push_back({2 + 80 * i, 81 + 80 * i, A, QStringLiteral("Mensagem %1").arg(i + 1),
                          [i](const Contexto& c) { return c.t().Mensagem.value(i); }});
    // The elements of an initializer list are constant, so each is copied into c and the copy is
    // moved into the list. Together these fields cover 322 to 400 without a gap.
    for (Campo c : std::initializer_list<Campo>{
             {322, 327, A, "Número do sacado", [](const Contexto& c) { return c.t().Sacado.Numero; }},
             {328, 347, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
             {348, 349, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
             {350, 379, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
             Campo::Brancos(380, 394),
             {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}})
        campos.push_back(std::move(c));
    return {.nome = QStringLiteral("Mensagem e endereço"),
            .maiusculas = true,
            .campos = std::move(campos),
            .presente = [](const Contexto& c) {
                // Both conditions must hold: in version 3 a title whose guarantor has no name goes
                // without this record.
                return versao(c, 3) && !c.t().Sacado.SacadoAvalista.NomeAvalista.isEmpty();
            }};
}

constexpr LinhaLayout kAvalistaMoneyPlusL[] = {
    {2, 46, A, "Endereço do avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.Logradouro; }},
    {47, 54, A, "CEP do avalista",
     [](const Contexto& c, QString& saida) {
         AcrescentarSomenteDigitos(saida, c.t().Sacado.SacadoAvalista.CEP);
     }},
    {367, 369, N, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {375, 381, N, "Conta", [](const Contexto& c) { return c.cedente.Conta(); }},
    {382, 382, A, "Dígito da conta", [](const Contexto& c) { return PadEsquerda(c.cedente.ContaDigito, 1); }},
    {383, 393, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }}};

// Starts from Bradesco's guarantor record and replaces the presence condition as well as the
// fields, since the record belongs to version 2 alone and to titles whose guarantor has a name.
LayoutRegistro avalistaMoneyPlus(const LayoutRegistro& bradesco)
{
    LayoutRegistro l = bradesco.com(Campos(kAvalistaMoneyPlusL));
    l.presente = [](const Contexto& c) {
        return versao(c, 2) && !c.t().Sacado.SacadoAvalista.NomeAvalista.isEmpty();
    };
    return l;
}

Remessa400 remessa400MoneyPlus(const Remessa400& bradesco)
{
    Remessa400 r = bradesco;
    LayoutRegistro mensagem = padrao::RegistroMensagem400();
    mensagem.maiusculas = true;
    // The list order is the order of a title's records. Positions 0 and 2 of Bradesco's list must
    // stay its detail and its guarantor record, or the changes land on the wrong layout. The last
    // two entries ask for different versions, so a title never gets both.
    r.detalhe = {detalheMoneyPlus(bradesco.detalhe.at(0)), mensagem, segundaMensagemMoneyPlus(),
                 avalistaMoneyPlus(bradesco.detalhe.at(2))};
    return r;
}

constexpr LinhaLayout kRemessa240MoneyPlusCampos[] = {
    {74, 113, A, "Endereço do sacado", comum::EnderecoSacadoAcrescido},
    LinhaLayout::Zeros(155, 169, "CNPJ/CPF do avalista"),
    LinhaLayout::Brancos(170, 209, "Nome do avalista")};

constexpr LinhaLayout kRemessa240MoneyPlusRr[] = {{231, 231, N, "Aviso para débito", "3"}};

Remessa240 remessa240MoneyPlus(const Remessa240& bradesco)
{
    // Bradesco's segments are reached by position: 1 is segment Q, 2 is segment R. Q loses the
    // guarantor's document and name to zeros and blanks; R is built anew from the standard one, so
    // nothing of Bradesco's own R remains.
    Remessa240 r = bradesco;
    LayoutRegistro& q = r.segmentos.at(1);
    q = q.com(Campos(kRemessa240MoneyPlusCampos));
    // Segment R goes with every title, without second and third discounts.
    LayoutRegistro rr = padrao::SegmentoR().com(Campos(kRemessa240MoneyPlusRr));
    r.segmentos.at(2) = rr;
    return r;
}

// The same codes as bank 237, but 08 and 31 change the own number and other data.
std::vector<std::pair<int, TZEDiTipoOcorrencia>>
comandosLidosMoneyPlus(std::vector<std::pair<int, TZEDiTipoOcorrencia>> l)
{
    // The list came in by value, so Bradesco's keeps its types; codes other than 8 and 31 pass
    // through unchanged.
    for (auto& [codigo, tipo] : l) {
        if (codigo == 8)
            tipo = toRemessaAlterarSeuNumero;
        else if (codigo == 31)
            tipo = toRemessaAlterarOutrosDados;
    }
    return l;
}

} // namespace

// Defined in another source file, in the global namespace; the signature here must match that one
// or the link fails.
boleto::TabelaMotivos MotivosMoneyPlus();

const boleto::DescricaoBanco& TZEDiBancoBradescoMoneyPlus()
{
    static const DescricaoBanco d = [] {
        DescricaoBanco m = TZEDiBancoBradesco();
        m.nomeClasse = QStringLiteral("TZEDiBancoBradescoMoneyPlus");
        m.numero = 274;
        m.digito = 7;
        m.nome = QStringLiteral("MONEYPLUS");
        m.multiplicadorInicialDV = 2;
        m.tamanhoSequencialArquivo = 7;
        for (auto& l : m.ocorrencias240->linhas)
            if (l.codigo == 43)
                l.texto = QStringLiteral("43-Confirmação da Alteração dos Dados do Sacador/Avalista");
        // Must come before the next line, which gives the CNAB 240 table these same adjusted
        // codes.
        m.comandos.linhas = comandosLidosMoneyPlus(m.comandos.linhas);
        m.comandos240->linhas = m.comandos.linhas;
        m.comandos240->soEscrita.push_back({toRemessaAlterarSeuNumero, 1});
        m.comandos240->soEscrita.push_back({toRemessaAlterarOutrosDados, 1});
        m.motivos = MotivosMoneyPlus();
        // Set after the assignment above, which replaces the whole table and would undo it.
        m.motivos.padrao = TabelaMotivos::OutrosMotivos;
        m.motivosTexto = {};
        // The argument is still Bradesco's remittance, copied with the description; the changed
        // one takes its place once it is built.
        m.remessa400 = remessa400MoneyPlus(*m.remessa400);
        m.remessa240 = remessa240MoneyPlus(*m.remessa240);
        m.regras.DefineEspecieDoc = [](TZEDiBancoClass& b, TZEDiTitulo& t) {
            // CNAB 240 and version 2 of CNAB 400 use the standard tables; the other CNAB 400
            // versions use the bank's own, where "FAT" gives "18".
            if (b.Boleto().LayoutRemessa == c240 || b.LayoutVersaoArquivo == 2)
                return codigoDaEspecieMoneyPlus(
                    b.Boleto().LayoutRemessa == c240 ? padrao::Especies240() : padrao::Especies400(), t.EspecieDoc);
            return codigoDaEspecieMoneyPlus(especies400MoneyPlus(), t.EspecieDoc);
        };
        m.regras.MontarCampoCodigoCedente = [](TZEDiBancoClass& b, TZEDiTitulo&) {
            const TZEDiCedente& c = b.Cedente();
            // Branch "01234", account "0012345" and digit "6" give "1234 / 12345-6": reading the
            // account as a number drops its leading zeros, and an account that can't be read shows
            // as 0.
            return Ultimos(c.Agencia(), 4) + QStringLiteral(" / ") +
                   QString::number(LerInteiro(c.Conta()).value_or(0)) + QLatin1Char('-') + c.ContaDigito;
        };
        // The return readers ask for texts by the motive as read; the table is by number.
        m.regras.CodMotivoRejeicaoToDescricaoTexto = [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo,
                                                        const QString& motivo) {
            // "05" is looked up as 5; a motive that isn't a number is looked up as 0.
            return b.CodMotivoRejeicaoToDescricao(tipo, int(LerInteiro(motivo).value_or(0)));
        };
        return m;
    }();
    return d;
}
