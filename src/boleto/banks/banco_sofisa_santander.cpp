/*
 * Builds the description of this bank by copying the one of bank 637 and replacing what differs,
 * so a setting not assigned here keeps bank 637's value. The same copy-and-replace is used one
 * level down: the remittance swaps fields of its first detail record, the return swaps readers
 * found by name. One digit function serves the remittance, the bar code's free field, the printed
 * number and the digit rule, so the four agree. Remittance preparation and number printing write
 * to the title itself, not to a copy. The description is made on first use and shared afterwards.
 */
#include "boleto/banks/banco_sofisa.h"
#include "boleto/banks/bancos.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QHash>

// Banco Sofisa collecting under bank 033 (correspondent 637): Santander's bar code and module-11
// nosso número digit over the twelve digits, Sofisa's own CNAB 400 records (bank 637's, with the
// nosso número of twelve digits and a one-digit wallet code); CNAB 400 only.
namespace {

using namespace boleto;
using enum TipoCampo;

QString digitoSofisaSantander(const TZEDiTitulo& t)
{
    return CalcularDigito(regras::Modulo11Padrao(), t.NossoNumero()).texto;
}

// The wallet's one-digit code: 101, 102 and 201 are 4, 5 and 6; a wallet whose number has more
// digits than the position holds is refused.
int numeroCarteiraSofisaSantander(const TZEDiTitulo& t)
{
    // An empty or non-numeric wallet reads as 0 and falls through to the default branch, which
    // returns the number as it is. A wallet already given as 4, 5 or 6 therefore passes unchanged,
    // so 102 and 5 both give 5.
    const int n = int(LerInteiro(t.Carteira()).value_or(0));
    switch (n) {
    case 101:
        return 4;
    case 102:
        return 5;
    case 201:
        return 6;
    default:
        return n;
    }
}

void recusarCnab240SofisaSantander(TZEDiBancoClass& b, const char* mensagem)
{
    // Only the 240 layout is refused; with any other the call returns and the caller goes on. The
    // message arrives as UTF-8 bytes, hence fromUtf8 to keep its accents.
    if (b.Boleto().LayoutRemessa == c240)
        throw BoletoError(QString::fromUtf8(mensagem));
}

Remessa400 remessaSofisaSantander()
{
    // The assignment makes a copy, so the changes below never reach bank 637's own shared
    // description. The dereference relies on that description having a CNAB 400 remittance.
    Remessa400 r = *TZEDiBancoSofisa().remessa400;
    // Static because the captureless field function further down refers to it each time a title is
    // written, long after this function has returned.
    static const TabelaCodigos especies{.linhas = {{"DM", "01"},
                                                   {"NP", "02"},
                                                   {"NS", "03"},
                                                   {"RC", "05"},
                                                   {"DS", "06"},
                                                   {"LC", "07"},
                                                   {"BDP", "08"},
                                                   {"BCC", "19"}},
                                        .ignorarCaixa = false,
                                        .aparar = true,
                                        .manterValor = true};
    // Positions 63 to 89 are redefined without a gap: 11 zeros, 12 of nosso número, 1 digit, 3
    // blanks. A change to one width has to be made up in its neighbours. Only the first detail
    // record is touched.
    r.detalhe[0] = r.detalhe[0].com(
        {Campo::Zeros(63, 73),
         {74, 85, N, "Nosso número",
          [](const Contexto& c, QString& saida) { saida += QStringView(c.t().NossoNumero()).right(12); }},
         {86, 86, N, "Dígito do nosso número",
          [](const Contexto& c) { return digitoSofisaSantander(c.t()); }},
         Campo::Brancos(87, 89),
         {108, 108, N, "Carteira",
          [](const Contexto& c, QString& saida) {
              AcrescentarNumero(saida, numeroCarteiraSofisaSantander(c.t()));
          }},
         {111, 120, A, "Número do documento",
          [](const Contexto& c, QString& saida) {
              // Keeps letters and digits only, without a temporary string: room for the whole
              // document number is opened at the end of the output, and the kept characters are
              // packed into it. "NF-12/3" opens 7 places and fills 5 with "NF123".
              const QString& documento = c.t().NumeroDocumento;
              const qsizetype antes = saida.size();
              QChar* q = AbrirNoFim(saida, documento.size());
              qsizetype n = 0;
              for (const QChar ch : documento)
                  if (ch.isLetterOrNumber())
                      q[n++] = ch;
              // Drops the places opened but not filled, 2 in the example above; without this cut
              // they would stay in the record. Text that was in the output before the call is
              // kept, since the cut is counted from its old length.
              CortarEm(saida, antes + n);
          }},
         {140, 142, N, "Banco cobrador", "033"},
         {143, 147, N, "Agência cobradora",
          [](const Contexto& c) {
              // The collecting agency is sent only for wallet code 5, whether the title says 102
              // or 5. Agency "1234" with digit "5" gives "12345"; the other wallets send five
              // zeros.
              return numeroCarteiraSofisaSantander(c.t()) == 5
                         ? PadEsquerda(SomenteDigitos(c.cedente.Agencia()) + c.cedente.AgenciaDigito, 5)
                         : QStringLiteral("00000");
          }},
         {148, 149, Ar, "Espécie do título",
          [](const Contexto& c) { return especies.codigo(c.t().EspecieDoc); }},
         {174, 179, N, "Data do desconto",
          [](const Contexto& c) {
              // A missing date, or one before 1 January 2000, goes out as six zeros. That day
              // itself is already accepted.
              const QDate d = c.t().DataDesconto;
              return d.isValid() && d >= QDate(2000, 1, 1) ? fonte::DataCurta(d) : QStringLiteral("000000");
          }},
         {352, 381, A, "Sacador", [](const Contexto& c) {
              const QString avalista = c.t().Sacado.SacadoAvalista.NomeAvalista;
              // A title without a guarantor names the beneficiary in this field, so it is blank
              // only when both names are.
              return avalista.isEmpty() ? c.cedente.Nome : avalista;
          }}});
    // Works on the title itself, so the caller sees the instructions changed afterwards. A title
    // due on 10 March with protest on 15 March and both instructions blank leaves with "06" and
    // "00". A protest date equal to the due date does not count, and a first instruction already
    // filled in is kept.
    r.prepararTitulo = [](Contexto& c) {
        TZEDiTitulo& t = c.t();
        if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento() &&
            t.Instrucao1.trimmed() != QLatin1String("06") && t.Instrucao2.trimmed() != QLatin1String("06") &&
            t.Instrucao1.trimmed().isEmpty())
            t.Instrucao1 = QStringLiteral("06");
        // Runs for every title, with or without protest. It has to stay after the test above,
        // which still reads the second instruction as the caller gave it.
        t.Instrucao2 = QStringLiteral("00");
    };
    return r;
}

Retorno400 retornoSofisaSantander()
{
    Retorno400 r = *TZEDiBancoSofisa().retorno400;
    r.aceitaCorrespondente = true;
    // Its remittance writes "01" for a person: the code 1 is the person's here.
    r.lerCabecalho = sofisa::CabecalhoRetorno400(true);
    // Fields are found by their exact name in bank 637's list; one renamed there would no longer
    // match and would silently keep its old position. The new value is built in full before it is
    // assigned, so reading c.nome on the right side is fine. Fields not named here stay as
    // inherited.
    for (CampoRetorno& c : r.detalhe) {
        if (c.nome == QStringLiteral("Seu número"))
            c = {38, 62, c.nome, ler::Texto(&TZEDiTitulo::SeuNumero)};
        else if (c.nome == QStringLiteral("Nosso número"))
            c = {63, 73, c.nome, ler::NossoNumero()};
        else if (c.nome == QStringLiteral("Nosso número no correspondente"))
            c = {95, 106, c.nome, ler::Texto(&TZEDiTitulo::NossoNumeroCorrespondente)};
    }
    // Resets the inherited length to its default value, so bank 637's setting does not apply to
    // the numbers read here.
    r.tamanhoNossoNumero = {};
    return r;
}

} // namespace

boleto::TabelaMotivos MotivosSofisaSantander();
// The widths 1, 7, 13, 1 and 3 add up to the 25 positions of the free field. The 13 are the twelve
// of the nosso número plus its digit. The table stands outside the unnamed namespace but still
// sees LinhaLayout and N through the using lines in it.
constexpr LinhaLayout kTZEDiBancoSofisaSantanderCampoLivre[] = {
    {1, 1, N, "Fixo", "9"},
    {2, 8, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente.trimmed(); }},
    {9, 21, N, "Nosso número",
     [](const Contexto& c) { return c.t().NossoNumero() + digitoSofisaSantander(c.t()); }},
    {22, 22, N, "Zero", "0"},
    {23, 25, N, "Modalidade", [](const Contexto& c) { return c.cedente.Modalidade.trimmed(); }}};

const boleto::DescricaoBanco& TZEDiBancoSofisaSantander()
{
    // The lambda runs once, on the first call, and later calls return the same object. Callers may
    // keep the reference for the life of the program.
    static const DescricaoBanco d = [] {
        DescricaoBanco s = TZEDiBancoSofisa();
        s.nomeClasse = QStringLiteral("TZEDiBancoSofisaSantander");
        s.numero = 33;
        s.digito = 7;
        s.nome = QStringLiteral("Banco Sofisa");
        s.numeroCorrespondente = 637;
        s.tamanhoCarteira = 4;
        s.tamanhoConta = 10;
        s.tamanhoMaximoNossoNum = 12;
        s.digitoNossoNumero = regras::Modulo11Padrao();
        s.campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                      .tamanho = 25,
                                      .campos = Campos(kTZEDiBancoSofisaSantanderCampoLivre)};
        // Several codes may share one type: 6 and 10 are both settlements, 28 and 40 both fee
        // debits. Codes 10 and 40 carry no text of their own.
        s.ocorrencias = TabelaOcorrencias{
            .linhas = {{2, toRetornoEntradaConfirmadaNaCIP, QStringLiteral("Entrada Confirmada")},
                       {3, toRetornoRemessaRejeitada, QStringLiteral("Entrada Rejeitada - ver motivo")},
                       {6, toRetornoLiquidado, QStringLiteral("Liquidação Normal")},
                       {8, toRetornoLiquidadoEmCartorio, QStringLiteral("Liquidação em Cartório")},
                       {9, toRetornoBaixaAutomatica, QStringLiteral("Baixa Automática")},
                       {10, toRetornoLiquidado, QString(), true},
                       {12, toRetornoAbatimentoConcedido, QStringLiteral("Confirma Abatimento")},
                       {13, toRetornoAbatimentoCancelado, QStringLiteral("Abatimento Cancelado")},
                       {14, toRetornoVencimentoAlterado, QStringLiteral("Vencimento Alterado")},
                       {15, toRetornoBaixaRejeitada, QStringLiteral("Baixa Rejeitada - ver motivo")},
                       {16, toRetornoInstrucaoRejeitada, QStringLiteral("Instrução Rejeitada - ver motivo")},
                       {19, toRetornoConfirmacaoInstrucaoProtesto,
                        QStringLiteral("Confirma Recebimento de Ordem de Protesto")},
                       {20, toRetornoConfirmacaoInstrucaoSustacaoProtesto,
                        QStringLiteral("Confirma Recebimento de Ordem de Sustação")},
                       {22, toRetornoAlteracaoSeuNumero, QStringLiteral("Seu número alterado")},
                       {23, toRetornoEncaminhadoACartorio, QStringLiteral("Título enviado para cartório")},
                       {24, toRetornoRecebimentoInstrucaoNaoProtestar,
                        QStringLiteral("Confirma recebimento de ordem de não protestar")},
                       {28, toRetornoDebitoTarifas,
                        QStringLiteral("Débito de Tarifas/Custas – Correspondentes")},
                       {40, toRetornoDebitoTarifas, QString(), true},
                       {43, toRetornoBaixaPorProtesto, QStringLiteral("Baixado por ter sido protestado")}},
            .tipoPadrao = toRetornoOutrasOcorrencias,
            .zeroNenhum = false};
        s.motivosTexto = MotivosSofisaSantander();
        s.remessa400 = remessaSofisaSantander();
        s.retorno400 = retornoSofisaSantander();
        s.recusa240 = QStringLiteral("Não permitido para o layout deste banco.");
        s.regras.CalcularDigitoVerificador = [](TZEDiBancoClass&, TZEDiTitulo& t) {
            return digitoSofisaSantander(t);
        };
        s.regras.MontarCampoNossoNumero = [](TZEDiBancoClass&, TZEDiTitulo& t) {
            // The inverse of the wallet codes used in the remittance: 4, 5 and 6 go back to 101,
            // 102 and 201. The two tables must change together.
            static const QHash<int, QString> carteiras = {{4, "101"}, {5, "102"}, {6, "201"}};
            const int n = int(LerInteiro(t.Carteira()).value_or(-1));
            // The three-digit wallet is stored in the title, so it stays changed after the number
            // is printed. The remittance is not affected, as 5 and 102 both give code 5 there. A
            // non-numeric wallet reads as -1, matches nothing and is left alone.
            if (carteiras.contains(n))
                t.SetCarteira(carteiras.value(n));
            return PadEsquerda(t.NossoNumero(), 12) + QLatin1Char(' ') + digitoSofisaSantander(t);
        };
        s.regras.MontarCampoCodigoCedente = [](TZEDiBancoClass& b, TZEDiTitulo&) {
            const TZEDiCedente& c = b.Cedente();
            // With agency "1234", digit "5" and code "7654321" the result is "1234-5/7654321";
            // without an agency digit it is the code alone.
            return c.AgenciaDigito.isEmpty() ? c.CodigoCedente
                                             : c.Agencia() + QLatin1Char('-') + c.AgenciaDigito +
                                                   QLatin1Char('/') + c.CodigoCedente;
        };
        s.regras.CodMotivoRejeicaoToDescricaoTexto = [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo,
                                                        const QString& motivo) {
            if (b.Boleto().LayoutRemessa != c400)
                throw BoletoError(QStringLiteral("cnab 240 não implementado!"));
            bool tipoComTabela = false;
            for (const auto& l : b.Descricao().motivosTexto.linhas) {
                if (std::find(l.tipos.begin(), l.tipos.end(), tipo) == l.tipos.end())
                    continue;
                tipoComTabela = true;
                // Rows are tried in table order and the first text that begins with the motive
                // wins. The empty test is needed because every string starts with an empty one,
                // which would return the type's first row.
                if (!motivo.isEmpty() && l.texto.startsWith(motivo))
                    return l.texto;
            }
            return tipoComTabela ? QStringLiteral("?? Código de motivo não reconhecido!") : QString();
        };
        // No CNAB 240 return is read: the file is refused before any title is made.
        s.regras.LerRetorno240 = [](TZEDiBancoClass&, const QStringList&) {
            throw BoletoError(
                QStringLiteral("Leitura de retorno padrão CNAB 240 não implementada para Sofisa AutBank!"));
        };
        s.regras.CodOcorrenciaToTipo = [](TZEDiBancoClass& b, int codigo) {
            // The layout is checked before the lookup, so a 240 file ends in an exception instead
            // of an occurrence type read from the CNAB 400 table.
            recusarCnab240SofisaSantander(b, "Código de ocorrência não implementado para c240!");
            return b.CodOcorrenciaToTipoPadrao(codigo);
        };
        return s;
    }();
    return d;
}
