#pragma once

// The SAT settings file "NivaroSatConfig.ini" beside the program: one file for every company of the
// workstation. The device, receipt-printer, receipt and network settings are shared; the fiscal
// choices of a company (environment, regimes, series) sit in a section named by its description.
// The activation code and the network passwords are written encrypted (an older file's clear text
// is still read and encrypted at the next save).

#include <QString>

// The software house's fixed CNPJ and its default signature (the public homologation pair; a
// shop's own signature is typed on the settings page).
QString CnpjSoftwareHouseSat();
QString AssinaturaSoftwareHousePadraoSat();

struct ConfiguracaoSat
{
    // [SAT]
    int Modelo = 0; // 0 none, 1 library (cdecl), 2 library (stdcall), 3 MF-e through the Integrador
    QString ArqLog = QStringLiteral("ZEDiSAT.log");
    // No maker's library is known before the shop names its device's: a path of another
    // system's disk would only fail at the first sale.
    QString NomeDLL;
    // The device's own secret, which the shop chose when it activated it: none is built in, and
    // the check before a sale names it while it is missing.
    QString CodigoAtivacao;
    QString CodigoUF;
    int NumeroCaixa = 1;
    int PaginaDeCodigo = 0;
    // The settings page's UTF-8 box: no key of the file, it starts unchecked at every opening.
    // Applied after the code page, so a 65001 of the file with the box unchecked becomes 0.
    bool UTF8 = false;
    double versaoDadosEnt = 0.07;
    bool FormatarXML = true;
    bool SalvarCFe = true;
    bool SalvarCFeCanc = true;
    bool SalvarEnvio = true;
    bool SepararPorCNPJ = true;
    bool SepararPorMES = true;
    // [Integrador]: the folders the tax authority's Integrador watches (MF-e, model 3).
    // The Integrador's exchange folders; by default Integrador/Input and Integrador/Output in the
    // installation folder (PastaIntegradorPadrao).
    QString IntegradorPastaInput;
    QString IntegradorPastaOutput;
    // [<company>]
    int Ambiente = 1; // 0 production, 1 homologation
    int RegTributario = 0;
    int RegTribISSQN = 0;
    int IndRatISSQN = 0;
    QString serienota = QStringLiteral("1");
    // [PosPrinter]: the printer component's own values when missing (the caller's defaults).
    int PosModelo = 0;
    QString PosPorta;
    int PosPaginaDeCodigo = 0;
    QString PosParamsString;
    int PosColunas = 48;
    int PosEspacoLinhas = 0;
    int PosLinhasEntreCupons = 21;
    // [SwH]
    QString Assinatura = AssinaturaSoftwareHousePadraoSat();
    // [Fortes]
    bool UsarFortes = true;
    int Largura = 302;
    double MargemTopo = 2, MargemFundo = 4, MargemEsquerda = 2, MargemDireita = 2;
    // A receipt per sale goes straight to the printer; the preview stays a choice.
    bool Preview = false;
    // [Printer]
    QString ImpressoraNome;
    // [EscPos]
    bool ImprimirItemUmaLinha = false;
    bool CodigoEanImpresso = false;
    bool CortarPapel = false;
    // [Rede]
    int tipoInter = 0; // ETHE, WIFI
    int tipoLan = 0;   // DHCP, PPPoE, IPFIX
    QString SSID, codigo;
    int seg = 0;
    QString lanIP, lanMask, lanGW, lanDNS1, lanDNS2;
    QString usuario, senha;
    int proxy = 0;
    QString proxy_ip, proxy_user, proxy_senha;
    int proxy_porta = 0;

    // "Homologação" or "Produção": the environment a CF-e of these settings is issued in.
    QString TextoAmbiente() const;
    bool EmHomologacao() const { return Ambiente != 0; }
};

// The emitter's data shown on the settings page, read from the companies table.
struct EmitenteSat
{
    bool encontrado = false;
    QString Cnpj, IE, IM, Fantasia, RazaoSocial, Cidade, Uf, CodigoUF;
    // The company's own tax regime (its fiscal settings' CRT) as the SAT's "Regime Tributario":
    // 0 Simples Nacional, 1 normal; -1 when the company has none set.
    int RegTributario = -1;
    // The regime a company without one in the settings file starts at: its own, else Simples.
    int RegTributarioPadrao() const { return RegTributario < 0 ? 0 : RegTributario; }
};

// The settings file of this installation.
QString ArquivoConfiguracaoSat();
// An Integrador folder: the given one, or `sub` (Input, Output) under Integrador in the
// installation folder.
QString PastaIntegradorPadrao(const QString& padrao, const QString& sub);
// The company's settings; every missing key takes the default of `padroes` (the printer's own
// values and the state code already shown). A missing file gives the defaults.
ConfiguracaoSat LerConfiguracaoSat(const QString& arquivo, const QString& empresa,
                                   const ConfiguracaoSat& padroes = {});
// Writes every key (the emitter's registrations too); a blank series is written as "1". False when
// the file cannot be written.
bool GravarConfiguracaoSat(const QString& arquivo, const QString& empresa, const ConfiguracaoSat& c,
                           const EmitenteSat& emitente);
// The company row by its description (`empresa.descricao`); the registrations as digits only.
EmitenteSat LerEmitenteSat(const QString& empresa);
