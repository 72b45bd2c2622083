#pragma once

// The sales the SAT tests take to the writer and to the device: a counter sale of a few items
// with the issuer and till the emulator knows, and a larger one for the benchmarks.

#include "fiscal/sat/document/cfe.h"

#include <QString>

inline const QString kCNPJEmitenteTeste = QStringLiteral("11222333000181");
inline const QString kCNPJSoftwareHouseTeste = QStringLiteral("16716114000172");
inline const QString kSignACTeste = QStringLiteral("SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT");

inline cfe::Currency Valor(const char* texto)
{
    return cfe::Currency(texto);
}

// Fills the issuer, till and version as the component's InicializarCFe would.
inline void PrepararCabecalho(cfe::TCFe& c, const char* versao = "0.07")
{
    c.infCFe.versaoDadosEnt = Valor(versao);
    c.ide.CNPJ = kCNPJSoftwareHouseTeste;
    c.ide.signAC = kSignACTeste;
    c.ide.numeroCaixa = 1;
    c.ide.mod = 59;
    c.Emit.CNPJ = kCNPJEmitenteTeste;
    c.Emit.IE = QStringLiteral("111.111.111.111");
    c.Emit.cRegTrib = RTSimplesNacional;
    c.Emit.indRatISSQN = irNao;
}

inline cfe::TDetCollectionItem& AdicionarItem(cfe::TCFe& c, const QString& codigo, const QString& descricao,
                                              double quantidade, double unitario)
{
    cfe::TDetCollectionItem& d = c.det.New();
    d.nItem = int(c.det.Count());
    d.prod.cProd = codigo;
    d.prod.cEAN = QStringLiteral("7891234567895");
    d.prod.xProd = descricao;
    d.prod.NCM = QStringLiteral("30049099");
    d.prod.CFOP = QStringLiteral("5.102");
    d.prod.uCom = QStringLiteral("UN");
    d.prod.qCom = quantidade;
    d.prod.vUnCom = unitario;
    d.imposto.ICMS.Orig = orig0;
    d.imposto.ICMS.CSOSN = csosn102;
    bool ok = true;
    d.imposto.PIS.CST = StrToCSTPIS(ok, QStringLiteral("49"));
    d.imposto.COFINS.CST = StrToCSTCOFINS(ok, QStringLiteral("49"));
    return d;
}

// A sale of three items paid in cash and by card.
inline void VendaExemplo(cfe::TCFe& c)
{
    PrepararCabecalho(c);
    AdicionarItem(c, QStringLiteral("1001"), QStringLiteral("DIPIRONA 500MG 10 COMPRIMIDOS"), 2, 7.5);
    cfe::TDetCollectionItem& b =
        AdicionarItem(c, QStringLiteral("1002"), QStringLiteral("SORO FISIOLÓGICO 500ML"), 1, 12.9);
    b.prod.vDesc = Valor("0.90");
    b.imposto.vItem12741 = Valor("2.15");
    AdicionarItem(c, QStringLiteral("1003"), QStringLiteral("ALGODÃO & GAZE"), 3, 1.99);
    c.total.vCFeLei12741 = Valor("4.30");
    cfe::TMPCollectionItem& dinheiro = c.pgto.New();
    dinheiro.cMP = mpDinheiro;
    dinheiro.vMP = Valor("21.00");
    cfe::TMPCollectionItem& cartao = c.pgto.New();
    cartao.cMP = mpCartaodeCredito;
    cartao.vMP = Valor("12.00");
    cartao.cAdmC = 999;
    c.infAdic.infCpl = QStringLiteral("Vendedor: ANA");
}

// A sale of n items paid in cash, for the benchmarks.
inline void VendaGrande(cfe::TCFe& c, int itens)
{
    PrepararCabecalho(c);
    double total = 0;
    for (int i = 0; i < itens; ++i) {
        AdicionarItem(c, QString::number(2000 + i), QStringLiteral("PRODUTO DE TESTE NUMERO %1").arg(i + 1),
                      1 + i % 3, 3.25 + i);
        total += (1 + i % 3) * (3.25 + i);
    }
    cfe::TMPCollectionItem& mp = c.pgto.New();
    mp.cMP = mpDinheiro;
    mp.vMP = cfe::Currency(std::to_string(int(total) + 10).c_str());
}
