/*
 * Builds the description of bank 174 on first request by copying the one TZEDiBancoC6() gives and
 * replacing the pieces that differ. The two field tables are laid over the copied header and first
 * detail record, while the second detail record is rebuilt whole. On the way back,
 * cabecalhoRetornoPefisa checks or takes over the beneficiary from the file's first two lines, and
 * the motive rule searches up to three lists in turn. What is not assigned here stays as copied,
 * so a change to bank 336's description reaches this bank too.
 */
#include "boleto/banks/banco_c6.h"
#include "boleto/banks/bancos.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QHash>

// Bank 174, Pefisa: bank 336's plan (the 710-position detail, its digit and free field) with its own
// identity, transmission code, document kinds and fine figure, a message record of the second to
// fifth lines, records in plain upper case, and the common CNAB 400 return with motives read as
// numbers. The bank writes no CNAB 240.
namespace {

using namespace boleto;
using enum TipoCampo;

// The fine of positions 383-384 as a percentage: a fixed fine is taken over the document's value.
QString multaPefisa(const TZEDiTitulo& t)
{
    if (!t.MultaValorFixo)
        return QString::number(t.PercentualMulta.emCasas(0));
    // Leaves before the division below, which a document value of zero would make impossible.
    if (!t.ValorDocumento().positivo())
        return QStringLiteral("0");
    // A fixed fine of 5.00 on a document of 250.00 gives 5 / 250 * 100 = 2, written as "2".
    return QString::number((t.PercentualMulta / t.ValorDocumento() * Decimal(100)).emCasas(0));
}

// LeCedenteRetorno decides how this ends: when it is off, the file must belong to the configured
// beneficiary or the reading stops with an exception; when it is on, the beneficiary is filled
// from the file.
void cabecalhoRetornoPefisa(Contexto& c, const QStringList& linhas)
{
    TZEDiBoleto& b = c.boleto;
    // The list must hold at least one line, since at(0) does not tolerate an empty one; a missing
    // second line only leaves l2 empty.
    const QString& h = linhas.at(0);
    const QString l2 = linhas.value(1);
    const int ano = c.agora.date().year();
    const QString codigo = Trecho(h, 39, 50).trimmed();
    const QString conta = Trecho(h, 27, 37).trimmed();
    const QString digito = Trecho(h, 38, 38);
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 109, 113)).value_or(0));
    // Both dates are read only when their six positions make a number above zero, so "000000"
    // leaves the date the slip set already had.
    if (LerInteiro(Trecho(h, 95, 100)).value_or(0) > 0)
        b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), ano);
    if (LerInteiro(Trecho(h, 380, 385)).value_or(0) > 0)
        b.DataCreditoLanc = LerData(Trecho(h, 380, 385), QStringLiteral("ddMMyy"), ano);
    // Type 11 marks a person here. The document field is 14 positions wide and a CPF sits in its
    // last 11, hence 7 to 17 for a person and 4 to 17 for a company.
    const bool pessoa = LerInteiro(Trecho(l2, 2, 3)).value_or(0) == 11;
    const QString documento = pessoa ? Trecho(l2, 7, 17) : Trecho(l2, 4, 17);
    const QString contaArquivo = conta + digito;
    TZEDiCedente& ced = c.cedente;
    // The file's account and digit are the beneficiary's, compared as the number they make: the
    // file holds the account in eleven positions, the beneficiary in twelve.
    const auto semZeros = [](const QString& v) {
        // An account 00000123456 with digit 7 in the file becomes 1234567, the same as
        // 000000123456 with digit 7 on the beneficiary's side.
        QString r = v.trimmed();
        while (r.startsWith(QLatin1Char('0')))
            r.remove(0, 1);
        return r;
    };
    // The settlement reads for an account and refuses a file of another one of the bank.
    b.NomearBeneficiarioRetorno(QString(), contaArquivo, false);
    // Both the transmission code and the account with its digit have to agree with the file; one
    // mismatch is enough to refuse it.
    if (!b.LeCedenteRetorno && (semZeros(contaArquivo) != semZeros(ced.CodigoTransmissao) ||
                                semZeros(contaArquivo) != semZeros(ced.Conta() + ced.ContaDigito)))
        throw BoletoError(QStringLiteral("Código da Empresa do arquivo inválido"));
    if (b.LeCedenteRetorno) {
        // The name and the branch are emptied because this reader takes neither from the file, and
        // values of an earlier beneficiary would otherwise remain beside the new account. The
        // transmission code is set to account plus digit, the same value the check above compares
        // it with.
        ced.SetTipoInscricao(pessoa ? pFisica : pJuridica);
        ced.SetCNPJCPFDoRetorno(documento);
        ced.CodigoCedente = codigo;
        ced.Nome.clear();
        ced.SetAgencia(QString());
        ced.AgenciaDigito.clear();
        ced.SetConta(conta);
        ced.ContaDigito = digito;
        ced.CodigoTransmissao = contaArquivo;
    }
}

TabelaOcorrencias ocorrenciasPefisa(const TabelaOcorrencias& textosC6)
{
    // The copy keeps the table's settings other than its rows, which are then built anew in the
    // order of the shared code list.
    TabelaOcorrencias t = textosC6;
    t.linhas.clear();
    // The texts are bank 336's, by code; the codes it lacks (72 and 74) have none.
    for (const auto& [codigo, tipo] : comum::CodigosRetornoPefisaFibra()) {
        QString texto;
        // The search does not stop at a match, so the last row wins if a code appears twice.
        for (const auto& l : textosC6.linhas)
            if (l.codigo == codigo)
                texto = l.texto;
        t.linhas.push_back({codigo, tipo, texto});
    }
    return t;
}

} // namespace

// Defined in banco_pefisa_motivos.cpp; this declaration has to stay in step with the definition
// there.
boleto::TabelaMotivos MotivosPefisa();
const QHash<int, QString>& MotivosRejeicaoC6();
const QHash<int, QString>& MotivosGeraisC6();
constexpr LinhaLayout kTZEDiBancoPefisaCabecalho[] = {LinhaLayout::Brancos(101, 386)};

// Only the fields that differ from the copied detail record are listed; positions absent here keep
// the copied layout.
constexpr LinhaLayout kTZEDiBancoPefisaCampos[] = {
    {1, 1, N, "Código do registro", "1"},
    {2, 3, N, "Tipo de inscrição do cedente",
     [](const Contexto& c) { return c.banco.DefineTipoInscricao(); }},
    {18, 29, A, "Código de transmissão", [](const Contexto& c) { return c.cedente.CodigoTransmissao; }},
    {63, 74, A, "Nosso número",
     [](const Contexto& c) {
         // The field has 12 positions: the leading zero and a one-character digit leave ten for
         // the number, so 0000012345 with digit 6 gives 000000123456.
         return QStringLiteral("0") + c.t().NossoNumero() + c.banco.CalcularDigitoVerificador(c.t());
     }},
    LinhaLayout::Brancos(83, 85),
    {148, 149, A, "Espécie do título", [](const Contexto& c) { return c.banco.DefineEspecieDoc(c.t()); }},
    {150, 150, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
    {174, 179, N, "Data do desconto",
     [](const Contexto& c) { return comum::DataDesde2000(c.t().DataDesconto, QStringLiteral("ddMMyy")); }},
    {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
    LinhaLayout::Brancos(352, 381),
    {383, 384, N, "Multa", [](const Contexto& c) { return multaPefisa(c.t()); }},
    {709, 710, A, "Pagamentos parciais", [](const Contexto& c) {
         // No partial payments leaves the last two positions of the record empty instead of "00";
         // three are written as "03".
         return c.t().QtdePagamentoParcial == 0 ? QString() : ZerosEsquerda(c.t().QtdePagamentoParcial, 2);
     }}};

const boleto::DescricaoBanco& TZEDiBancoPefisa()
{
    static const DescricaoBanco d = [] {
        // A copy by value, made once when the static is first initialised; the reference returned
        // at the end stays valid for the rest of the program.
        DescricaoBanco p = TZEDiBancoC6();
        p.nomeClasse = QStringLiteral("TZEDiBancoPefisa");
        p.numero = 174;
        p.digito = 0;
        p.nome = QStringLiteral("PEFISA");
        p.tamanhoConta = 12;
        p.codigosMoraAceitos = QStringLiteral("12");
        p.especies400 = TabelaCodigos{.linhas = {{"DM", "01"},
                                                 {"DS", "02"},
                                                 {"NP", "03"},
                                                 {"NS", "04"},
                                                 {"REC", "05"},
                                                 {"LC", "06"},
                                                 {"FC", "07"},
                                                 {"CN", "08"},
                                                 {"CT", "09"},
                                                 {"CQ", "10"},
                                                 {"CS", "11"},
                                                 {"MS", "12"},
                                                 {"ND", "13"},
                                                 {"DD", "15"},
                                                 {"CPS", "17"},
                                                 {"FT", "31"},
                                                 {"OUT", "99"}},
                                      .manterValor = true};
        // The copied table is the source of the texts, so this has to run while p.ocorrencias
        // still holds bank 336's rows. The function builds a separate table, which makes assigning
        // back to its own argument harmless.
        p.ocorrencias = ocorrenciasPefisa(p.ocorrencias);
        p.comandos = TabelaComandos{.linhas = {{2, toRemessaBaixar},
                                               {4, toRemessaConcederAbatimento},
                                               {5, toRemessaCancelarAbatimento},
                                               {6, toRemessaAlterarVencimento},
                                               {9, toRemessaProtestar},
                                               {18, toRemessaCancelarInstrucaoProtestoBaixa},
                                               {19, toRemessaCancelarInstrucaoProtesto},
                                               {7, toRemessaAlterarUsoEmpresa},
                                               {31, toRemessaOutrasAlteracoes}}};
        p.motivos = MotivosPefisa();
        p.recusa240 = QStringLiteral("Não implementado CNAB240");

        // The copied description must have a CNAB 400 remittance with at least two detail records:
        // the first is changed in place and the second replaced, while further ones would stay as
        // they are.
        Remessa400& r = *p.remessa400;
        r.cabecalho = comum::SemAcentos(r.cabecalho.com(Campos(kTZEDiBancoPefisaCabecalho)));
        r.detalhe[0] = comum::SemAcentos(r.detalhe[0].com(Campos(kTZEDiBancoPefisaCampos)));
        // The message record carries the second to fifth lines; the first is written nowhere.
        std::vector<Campo> mensagem = {{1, 1, N, "Código do registro", "2"}};
        // The index counts from zero in the title's list, so i = 1 is the second line, at 2-81,
        // and i = 4 the fifth, at 242-321. A line the title lacks comes back empty.
        for (int i = 1; i <= 4; ++i)
            mensagem.push_back({2 + 80 * (i - 1), 81 + 80 * (i - 1), A,
                                QStringLiteral("Mensagem %1").arg(i + 1),
                                [i](const Contexto& c) { return c.t().Mensagem.value(i); }});
        // The closing fields are moved out of the returned list, which relies on that call handing
        // over a list of its own each time.
        for (Campo& c : c6::FimDaMensagem())
            mensagem.push_back(std::move(c));
        // With a single message line there is nothing this record could carry, so it is present
        // only from two lines on.
        r.detalhe[1] =
            comum::SemAcentos({.nome = QStringLiteral("Mensagem"),
                               .maiusculas = true,
                               .campos = mensagem,
                               .presente = [](const Contexto& c) { return c.t().Mensagem.size() > 1; }});

        Retorno400 retorno = padrao::Retorno400Base();
        retorno.lerCabecalho = cabecalhoRetornoPefisa;
        retorno.aposDetalhe = [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
            comum::LerMotivosAceite400(c, t, linha, {2, 6, 9, 10, 15, 17});
        };
        p.retorno400 = retorno;

        RegrasBanco& regras = p.regras;
        regras.GetLocalPagamento = [](TZEDiBancoClass&) {
            return QStringLiteral("Pagavel em toda rede bancaria");
        };
        // An empty body, not a null rule: it switches the branch digit check off, whereas the null
        // given to LerRetorno240 below hands the work to the common reader.
        regras.ValidarDigitoAgencia = [](TZEDiBancoClass&) {};
        // Unlike the remittance field, the printed form includes the wallet and a space before the
        // digit.
        regras.MontarCampoNossoNumero = [](TZEDiBancoClass& b, TZEDiTitulo& t) {
            return QStringLiteral("0") + t.Carteira() + t.NossoNumero() + QLatin1Char(' ') +
                   b.CalcularDigitoVerificador(t);
        };
        regras.MontarCampoCodigoCedente = [](TZEDiBancoClass& b, TZEDiTitulo&) {
            return b.Cedente().Agencia() + QLatin1Char('/') + b.Cedente().CodigoCedente;
        };
        // The type's own list comes first, then the rejection list for refused entries alone, then
        // the general list. A motive found in none of them yields an empty text, because value()
        // on a missing key does.
        regras.CodMotivoRejeicaoToDescricao = [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo, int motivo) {
            QString texto = b.CodMotivoPadrao(b.Descricao().motivos, tipo, QString::number(motivo), true);
            if (texto.isEmpty() && tipo == toRetornoRegistroRecusado)
                texto = MotivosRejeicaoC6().value(motivo);
            return texto.isEmpty() ? MotivosGeraisC6().value(motivo) : texto;
        };
        // The CNAB 240 return stays the common reader's.
        regras.LerRetorno240 = nullptr;
        return p;
    }();
    return d;
}
