#include "app/startup/modelinstall.h"

#include "business/project/businessinstall.h"
#include "gui/frame/guiinstall.h"
#include "integration/plugins/integrationinstall.h"
#include "scheduling/commands/schedulinginstall.h"

void InstallModelLayers() {
  InstallBusinessLayer();
  InstallSchedulingLayer();
  InstallIntegrationLayer();
  InstallGuiLayer();
}
