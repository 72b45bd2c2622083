/*
 * Checks the Banestes bank class against literal tables: return codes to kinds and texts, reason
 * codes by kind of occurrence, remittance commands by layout, and the refusal of return lines from
 * another bank. Each test builds its own component with NovoBoleto, selects the bank through
 * cobBanestes and works on the TZEDiBancoClass reference taken from it, so the tests share no
 * state. Expected values are written out here, not computed by the class under test, so a change
 * in its tables shows up as a failing row. Accented texts are UTF-8 literals decoded with
 * QString::fromUtf8 before comparison.
 */
#include "support/boleto_teste.h"
#include "support/tabelas_banco.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"

#include <gtest/gtest.h>
#include <utility>

// Banestes (bank 021): the code tables row by row as the bank's layouts give them.
namespace {

using namespace boleto;

// The kind table drives the loop: each code is turned into its kind, then the kind is turned back
// into a code and into a description. For example 6 must give toRetornoLiquidado, which must give
// back "06" and "06-Liquidação". The whole round is run for both layouts with the same
// expectations, so the tables may not differ between them.
TEST(BanestesTabelas, OcorrenciasDoRetorno)
{
    // The description starts with its own two-digit code and a hyphen, so that prefix is part of
    // the compared text. The codes here must be the same set as in tipos below, because the loop
    // looks up each text by code.
    const std::pair<int, const char*> textos[] = {
        {2, "02-Entrada Confirmada"},
        {3, "03-Entrada Rejeitada"},
        {4, "04-Transferência de Carteira - Entrada"},
        {5, "05-Transferencia Carteira - Baixa"},
        {6, "06-Liquidação"},
        {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
        {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
        {9, "09-Baixa"},
        {11, "11-Título em Carteira(Em Ser)"},
        {12, "12-Confirmação do Recebimento de Instruções de Abatimento"},
        {13, "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento"},
        {14, "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento"},
        {17, "17-Liquidação após Baixa ou Liquidação de Título não Registrado"},
        {19, "19-Confirmação de Recebimento de Instrução de Protesto"},
        {20, "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto"},
        {21, "21-Solicitação de Segunda Via de Instrumento de Protesto"},
        {22, "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório"},
        {23, "23-Remessa a Cartório"},
        {24, "24-Retirada de Cartório e Manutenção em Carteira"},
        {25, "25-Protestado e Baixado"},
        {26, "26-Instrução Rejeitada"},
        {27, "27-Confirmação do Pedido de Alteração Outros Dados"},
        {28, "28-Débito de Tarifas/Custas"},
        {29, "29-Ocorrência do Sacado"},
        {30, "30-Alteração de Outros Dados Rejeitada"},
        {33, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
        {34, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
        {35, "35-Confirmação do Cancelamento do Débito Automático Agendado"},
        {40, "40-Confirmação da Alteração do Número do Título Dado pelo Cedente"},
        {42, "42-Confirmação da Alteração dos Dados do Sacado"},
        {43, "43-Confirmação da Alteração dos Dados do Sacador Avalista"},
        {51, "51-Título DDA Reconhecido pelo Sacado"},
        {52, "52-Título DDA Não Reconhecido pelo Sacado"},
        {53, "53-Título DDA Recusado pela CIP"},
        {98, "98-Instrução de Protesto Processada"},
        {99, "99-Remessa Rejeitada"},
    };
    // The pairing has to be one to one: the loop also goes from kind to code, so a kind entered
    // under two codes would fail for one of them.
    const std::pair<int, TZEDiTipoOcorrencia> tipos[] = {
        {2, toRetornoRegistroConfirmado},
        {3, toRetornoRegistroRecusado},
        {4, toRetornoTransferenciaCarteiraEntrada},
        {5, toRetornoTransferenciaCarteiraBaixa},
        {6, toRetornoLiquidado},
        {7, toRetornoRecebimentoInstrucaoConcederDesconto},
        {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
        {9, toRetornoBaixado},
        {11, toRetornoTituloEmSer},
        {12, toRetornoAbatimentoConcedido},
        {13, toRetornoAbatimentoCancelado},
        {14, toRetornoVencimentoAlterado},
        {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
        {19, toRetornoRecebimentoInstrucaoProtestar},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto},
        {21, toRetornoSegundaViaInstrumentoProtesto},
        {22, toRetornoSegundaViaInstrumentoProtestoCartorio},
        {23, toRetornoEncaminhadoACartorio},
        {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
        {25, toRetornoBaixaPorProtesto},
        {26, toRetornoInstrucaoRejeitada},
        {27, toRetornoDadosAlterados},
        {28, toRetornoDebitoTarifas},
        {29, toRetornoOcorrenciasDoSacado},
        {30, toRetornoAlteracaoDadosRejeitados},
        {33, toRetornoAcertoDadosRateioCredito},
        {34, toRetornoCancelamentoDadosRateio},
        {35, toRetornoDesagendamentoDebitoAutomatico},
        {40, toRetornoAlteracaoSeuNumero},
        {42, toRetornoRecebimentoInstrucaoAlterarDados},
        {43, toRetornoAlterarSacadorAvalista},
        {51, toRetornoTituloDDAReconhecidoPagador},
        {52, toRetornoTituloDDANaoReconhecidoPagador},
        {53, toRetornoTituloDDARecusadoCIP},
        {98, toRetornoProtestado},
        {99, toRetornoRemessaRejeitada},
    };
    // A new component is built for each layout. k is a reference obtained through b, so b has to
    // stay in scope as long as k is used.
    for (TZEDiLayoutRemessa layout : {c400, c240}) {
        auto b = NovoBoleto(cobBanestes, layout);
        TZEDiBancoClass& k = b->Banco.BancoClass();
        for (const auto& [codigo, tipo] : tipos) {
            // Adds the code to the message of any failure in this pass; without it the
            // expectations below would not tell which row broke.
            SCOPED_TRACE(codigo);
            EXPECT_EQ(k.CodOcorrenciaToTipo(codigo), tipo);
            // The way back yields text, not a number, so the code is brought to two characters
            // before comparing, as in "02" for 2.
            EXPECT_EQ(k.TipoOcorrenciaToCod(tipo), ZerosEsquerda(codigo, 2));
            QString texto;
            // A plain search by code. A code with no row in textos would leave texto empty, and
            // the comparison below would then expect an empty description.
            for (const auto& [c, t] : textos)
                if (c == codigo)
                    texto = QString::fromUtf8(t);
            EXPECT_EQ(k.TipoOcorrenciaToDescricao(tipo), texto);
        }
        // Code 10 has no row in the tables and reads as the catch-all kind. That kind does not
        // lead back to 10: its code and description are those of code 2, so the round trip holds
        // only for listed codes.
        EXPECT_EQ(k.CodOcorrenciaToTipo(10), toRetornoOutrasOcorrencias);
        EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("02"));
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias),
                  QStringLiteral("02-Entrada Confirmada"));
    }
}

// Four groups of kinds; inside the first three a code without text is "Outros Motivos", in the
// fourth and outside the groups it is empty.
TEST(BanestesTabelas, MotivosPorGrupo)
{
    // The layout argument is left at its default here, so the reason texts are checked for one
    // component only.
    auto b = NovoBoleto(cobBanestes);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // A selection of rows, not the full list. The exact wording is checked for these codes, while
    // the loop over 1 to 86 further down covers the rest of the range more loosely.
    const std::pair<int, const char*> rejeicoes[] = {
        {1, "CODIGO DO BANCO INVALIDO"},
        {6, "TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO"},
        {7, "AGENCIA/CONTA/DV INVALIDO"},
        {8, "NOSSO NUMERO INVALIDO"},
        {9, "NOSSO NUMERO DUPLICADO"},
        {10, "CARTEIRA INVALIDA"},
        {16, "DATA DE VENCIMENTO INVALIDA"},
        {19, "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS"},
        {20, "VALOR DO TITULO INVALIDO"},
        {45, "NOME DO SACADO NAO INFORMADO"},
        {48, "CEP INVALIDO"},
        {60, "MOVIMENTO PARA TITULO NAO CADASTRADO"},
        {63, "ENTRADA TITULO JA CADASTRADO"},
        {66, "AGENCIA / CC /DV PARA DEBITO INVALIDO"},
        {73, "DÉBITO NÃO AGENDADO - CÓDIGO DE MOEDA DIFERENTE DE REAL (R$)"},
        {86, "SEU NÚMERO INVÁLIDO"},
        {92, "SACADO ELETRÔNICO - DDA"},
        {98, "ERRO NA FORMAÇÃO DO CARNÊ"},
    };
    // These four kinds share one list of reasons, and a confirmed registration is among them, not
    // only the refusals.
    for (TZEDiTipoOcorrencia tipo : {toRetornoAlteracaoDadosRejeitados, toRetornoInstrucaoRejeitada,
                                     toRetornoRegistroConfirmado, toRetornoRegistroRecusado}) {
        for (const auto& [codigo, texto] : rejeicoes)
            EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(tipo, codigo), QString::fromUtf8(texto))
                << tipo << " " << codigo;
        // These codes lie around the gaps in the list: 0 comes before the first text, 87 and 91
        // lie between 86 and 92, 93 and 97 between 92 and 98. The fallback text carries the code
        // padded to two digits, so 0 gives "00 - Outros Motivos" and 87 gives "87 - Outros
        // Motivos".
        for (int codigo : {0, 87, 91, 93, 97})
            EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(tipo, codigo),
                      QStringLiteral("%1 - Outros Motivos").arg(codigo, 2, 10, QLatin1Char('0')))
                << tipo << " " << codigo;
        // Checks only that the fallback wording does not appear from 1 to 86; exact texts are left
        // to the rows above. The range must stop at 86, since 87 is expected to give the fallback.
        for (int codigo = 1; codigo <= 86; ++codigo)
            EXPECT_FALSE(k.CodMotivoRejeicaoToDescricao(tipo, codigo).contains(QStringLiteral("Outros")))
                << tipo << " " << codigo;
    }
    // Unlike the rejection rows, this list runs without gaps from 1 to 15, so one code past its
    // end is enough to test the fallback.
    const std::pair<int, const char*> liquidacoes[] = {
        {1, "POR SALDO"},
        {2, "POR CONTA"},
        {3, "NO PROPRIO BANCO"},
        {4, "COMPENSAÇÃO ELETRONICA"},
        {5, "COMPENSAÇÃO CONVENCIONAL"},
        {6, "POR MEIO ELETRÔNICO"},
        {7, "DEPOIS DE FERIADO LOCAL"},
        {8, "EM CARTÓRIO"},
        {9, "COMANDADA BANCO"},
        {10, "COMANDADA CLIENTE ARQUIVO"},
        {11, "COMANDADA CLIENTE ONLINE"},
        {12, "DECURSO PRAZO CLIENTE"},
        {13, "DECURSO PRAZO BANCO"},
        {14, "PROTESTADO"},
        {15, "TITULO EXCLUIDO"},
    };
    // A write-off, a settlement and a settlement after write-off read their reasons from the same
    // list, so code 14 is "PROTESTADO" for all three.
    for (TZEDiTipoOcorrencia tipo :
         {toRetornoBaixado, toRetornoLiquidado, toRetornoLiquidadoAposBaixaOuNaoRegistro}) {
        for (const auto& [codigo, texto] : liquidacoes)
            EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(tipo, codigo), QString::fromUtf8(texto))
                << tipo << " " << codigo;
        // 16 is the first code after the list.
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(tipo, 16), QStringLiteral("16 - Outros Motivos")) << tipo;
    }
    // Codes 1 to 20 without gaps. The same numbers mean other things in the other groups: 8 is
    // "CUSTAS DE PROTESTO" here but "EM CARTÓRIO" for settlements, so the kind must be passed
    // along with the code.
    const std::pair<int, const char*> tarifas[] = {
        {1, "TARIFAS DE EXTRATO DE POSIÇÃO"},
        {2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
        {3, "TARIFA DE SUSTAÇÃO"},
        {4, "TARIFA DE PROTESTO"},
        {5, "TARIFA DE OUTRAS INSTRUÇOES"},
        {6, "TARIFA DE OUTRAS OCORRENCIAS"},
        {7, "TARIFA DE ENVIO DE DUPLICATA AO SACADO"},
        {8, "CUSTAS DE PROTESTO"},
        {9, "CUSTAS DE SUSTAÇÃO DE PROTESTO"},
        {10, "CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
        {11, "CUSTAS DE EDITAL"},
        {12, "TARIFA SOBRE DEVOLUCAO E TITULO VENCIDO"},
        {13, "TARIFA SOBRE REGISTRO COBRADO NA BAIXA"},
        {14, "TARIFA SOBRE REAPRESENTAÇÃO AUTOMATICA"},
        {15, "TARIFA SOBRE RATEIO DE CRÉDITO"},
        {16, "TARIFA SOBRE INFORMAÇÃO VIA FAX"},
        {17, "TARIFA SOBRE PRORROGAÇÃO DE VENCIMENTO"},
        {18, "TARIFA SOBRE ALTERAÇÃO DE ABATIMENTO/DESCONTO"},
        {19, "TARIFA SOBRE ARQUIVO MENSAL"},
        {20, "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
    };
    for (TZEDiTipoOcorrencia tipo : {toRetornoDebitoTarifas, toRetornoTarifaOcorrencias}) {
        for (const auto& [codigo, texto] : tarifas)
            EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(tipo, codigo), QString::fromUtf8(texto))
                << tipo << " " << codigo;
        // 21 is the first code after the list, which ends at 20.
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(tipo, 21), QStringLiteral("21 - Outros Motivos")) << tipo;
    }
    // Codes 1 to 19, then 99. The text for 99 is a row of its own, in capitals and without a
    // number in front, unlike the "NN - Outros Motivos" fallback of the other groups.
    const std::pair<int, const char*> outras[] = {
        {1, "REMESSA EM DUPLICIDADE"},
        {2, "ERRO NA SEQUÊNCIA DO REGISTRO"},
        {3, "CÓDIGO DO BANCO INVÁLIDO"},
        {4, "CEDENTE NÃO CADASTRADO"},
        {5, "REGISTRO NÃO É HEADER"},
        {6, "ARQUIVO NAO É REMESSA"},
        {7, "SERVIÇO NÃO É COBRANCA"},
        {8, "CONTA CORRENTE DIFERENTE DO REGISTRO HEADER"},
        {9, "CÓDIGO DE OCORRÊNCIA INVÁLIDO"},
        {10, "ERRO NA SEQUÊNCIA DO LOTE"},
        {11, "NÚMERO DO LOTE DO REGISTRO DETALHES DIFERE DO REGISTRO DE HEADER"},
        {12, "FALTA REGISTRO DE TRAILLER DO ARQUIVO"},
        {13, "NÚMERO DO LOTE DO REGISTRO TRAILLER DIFERE DO REGISTRO DE HEADER"},
        {14, "ERRO NA QUANTIDADE DE REGISTRO DO LOTE"},
        {15, "NÚMERO DO LOTE DO REGISTRO TRAILLER INVÁLIDO"},
        {16, "ERRO NA QUANTIDADE DE LOTES DO ARQUIVO"},
        {17, "CÓDIGO DO SEGMENTO FORA DE ORDEM"},
        {18, "CÓDIGO DO REGISTRO FORA DE ORDEM"},
        {19, "CÓDIGO DO REGISTRO INVÁLIDO"},
        {99, "OUTROS MOTIVOS"},
    };
    for (const auto& [codigo, texto] : outras)
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoOutrasOcorrencias, codigo),
                  QString::fromUtf8(texto))
            << codigo;
    // Code 20 falls between 19 and 99. QString compares a null string equal to an empty one, so
    // either result satisfies this line and the next.
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoOutrasOcorrencias, 20), QString());
    // Code 1 has a text in all four groups, so the empty result here comes from the kind, not from
    // the code.
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoVencimentoAlterado, 1), QString());
}

// The command of a kind by layout; any kind not listed is "01", and codes read back as a registration.
TEST(BanestesTabelas, ComandosDeCadaLayout)
{
    // Each row holds a kind and one command per layout. The two may agree, as with "02" and "02"
    // for toRemessaBaixar, or differ, as with "12" and "07" for toRemessaConcederDesconto. Several
    // kinds may share a command: toRemessaCancelarInstrucaoProtestoBaixa and
    // toRemessaSustarProtestoEBaixar both have "20" and "10". The last three rows state the "01"
    // default for both layouts.
    const tabelas::ComandoDosLayouts linhas[] = {
        {toRemessaBaixar, "02", "02"},
        {toRemessaConcederAbatimento, "04", "04"},
        {toRemessaCancelarAbatimento, "05", "05"},
        {toRemessaConcederDesconto, "12", "07"},
        {toRemessaCancelarDesconto, "13", "08"},
        {toRemessaAlterarVencimento, "06", "06"},
        {toRemessaProtestar, "09", "09"},
        {toRemessaCancelarInstrucaoProtestoBaixa, "20", "10"},
        {toRemessaCancelarInstrucaoProtesto, "18", "11"},
        {toRemessaAlterarSeuNumero, "08", "01"},
        {toRemessaAlterarUsoEmpresa, "07", "01"},
        {toRemessaNaoProtestar, "10", "01"},
        {toRemessaNaoCobrarJurosMora, "11", "13"},
        {toRemessaAlterarOutrosDados, "01", "31"},
        {toRemessaAlterarJurosEMora, "17", "12"},
        {toRemessaAlterarValorPercentualMulta, "15", "14"},
        {toRemessaDispensarCobrancaDeMulta, "16", "15"},
        {toRemessaAlterarValorDataDeDesconto, "14", "16"},
        {toRemessaAlterarValorDeAbatimento, "19", "18"},
        {toRemessaAlterarNumeroDoTituloDoBeneficiario, "01", "21"},
        {toRemessaAlterarDadosPagador, "23", "23"},
        {toRemessaAlterarDadosSacadorAvalista, "24", "24"},
        {toRemessaRecusaAlegacaoDoPagador, "01", "30"},
        {toRemessaAlterarDadosRateioDeCredito, "01", "33"},
        {toRemessaPedidoDeCancelamentoDadosDoRateioDeCredito, "01", "34"},
        {toRemessaPedidoDeDesagendamentoDoDebitoAutomatico, "01", "35"},
        {toRemessaDesagendarDebitoAutomatico, "01", "35"},
        {toRemessaSustarProtestoEBaixar, "20", "10"},
        {toRemessaSustarProtestoEManterEmCarteira, "18", "11"},
        {toRemessaRegistrar, "01", "01"},
        {toRemessaSustarProtesto, "01", "01"},
        {toRemessaOutrasOcorrencias, "01", "01"}};
    for (TZEDiLayoutRemessa layout : {c400, c240}) {
        auto b = NovoBoleto(cobBanestes, layout);
        TZEDiBancoClass& k = b->Banco.BancoClass();
        tabelas::ConferirComandosEscritos(k, layout, linhas);
        // These numbers are commands of other kinds in the table, such as 2 for toRemessaBaixar
        // and 9 for toRemessaProtestar, yet reading them gives toRemessaRegistrar. The reverse
        // lookup therefore can't be used to recover the kind that was written.
        for (int codigo : {2, 9, 31})
            EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(codigo), toRemessaRegistrar) << codigo;
    }
}

// The component refuses another bank's file first; the bank's readers, called on such a file, give
// their own messages: the CNAB 400 one the common text, the CNAB 240 one words of its own, for an
// empty file too.
TEST(BanestesTabelas, RetornoDeOutroBancoRecusado)
{
    // The file name matters here because the expected messages begin with it; the content is
    // passed to the readers as lines.
    auto b = NovoBoleto(cobBanestes, c240);
    b->NomeArqRetorno = QStringLiteral("RET.TXT");
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // A header and a trailer with nothing between them. In the CNAB 240 layout the first three
    // characters are the bank, the next four the batch and the eighth the record type, so
    // "23700000" is the file header of bank 237 and "23799999" its file trailer.
    const QStringList r240 = {Linha(240, {{1, QStringLiteral("23700000")}}),
                              Linha(240, {{1, QStringLiteral("23799999")}})};
    // In the CNAB 400 layout the bank code stands at position 77 of the header, not at the start
    // of the line, so 237 is placed there.
    const QStringList r400 = {Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("237")}}),
                              Linha(400, {{1, QStringLiteral("9")}})};
    // Runs the given call and returns the text of the BoletoError it throws. Other exception types
    // are not caught here. With no declared return type, both return statements must yield the
    // same type, QString.
    const auto mensagem = [](const auto& ler) {
        try {
            ler();
        } catch (const BoletoError& e) {
            return e.Mensagem();
        }
        // Reached when nothing was thrown. The empty result differs from the messages expected
        // below, so a reader that accepts the lines fails the comparison.
        return QString();
    };
    EXPECT_EQ(mensagem([&] { k.LerRetorno240(r240); }),
              QStringLiteral("RET.TXT não é um arquivo do Banestes"));
    // An empty file is named empty, not another bank's.
    EXPECT_EQ(mensagem([&] { k.LerRetorno240({}); }), QStringLiteral("RET.TXT está vazio."));
    // Stands after the two CNAB 240 calls and before the CNAB 400 one, so it shows that the
    // refused CNAB 240 reads added no boleto to the list.
    EXPECT_TRUE(b->ListadeBoletos.empty());
    // The CNAB 400 reader is called directly on the same component, although that was built with
    // c240. The message is compared whole, so its spacing and accents count.
    EXPECT_EQ(mensagem([&] { k.LerRetorno400(r400); }),
              QStringLiteral("RET.TXTnão é um arquivo de retorno do Banestes"));
}

} // namespace
